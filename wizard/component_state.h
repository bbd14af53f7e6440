// Which state image (check box) a component's node shows in the components
// tree. Only component nodes carry one.
#pragma once
#include "package/components.h"

namespace wizard {

// Indices into the state image list; 0 is no state image.
enum ComponentStateImage {
    csUnchosen = 1,           // may be chosen, not chosen
    csChosen = 2,             // chosen
    csFixedOff = 3,           // fixed, not installed
    csFixedOn = 4,            // fixed, installed
    csUnchosenInstalled = 5,  // may be chosen, not chosen, but installed before
};

// First match wins: required; visible and selected; visible, previously
// installed; visible; not visible and selected; not visible.
ComponentStateImage StateImageOf(const package::TComponent& component);

// The user may change the choice only of a visible component that no chosen
// one needs.
inline bool CanToggle(const package::TComponent& component) { return component.Visible && !component.Required; }

}  // namespace wizard
