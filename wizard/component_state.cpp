/*
 * Turns a component's four flags into one check box image; Required is tested first and so
 * outweighs the others.
 */
#include "wizard/component_state.h"

namespace wizard {

ComponentStateImage StateImageOf(const package::TComponent& c) {
    if (c.Required) return csFixedOn;
    if (c.Visible) {
        if (c.Selected) return csChosen;
        return c.PreviouslyInstalled ? csUnchosenInstalled : csUnchosen;
    }
    return c.Selected ? csFixedOn : csFixedOff;
}

}  // namespace wizard
