// Files of the previous installation that this one no longer has.
//
// The previous log names them, and it lies where others may be able to
// write: a left-over is removed only when it lies below a folder the product
// owns (owned_folders.h): its install folders of this and the previous
// release, and the top-level folders of its components. Any other left-over
// is kept, and its line carried into the new log, so that nothing of the
// previous installation's record is lost. A left-over that the shared-DLL
// register counts is removed only when its counter comes down to none.
#pragma once
#include "engine/installation.h"
#include "engine/stage_interfaces.h"
#include "engine/core/owned_folders.h"

namespace engine {

// The folders this installation owns, from its inputs and the previous log's folders.
OwnedFolders ProductOwnedFolders(const InstallationInputs& inputs, const InstallationState& state);

// Every path the lists of this installation name, reached or not; a
// shortcut counts only when its target is installed in this run.
PathSet PathsOfThisRelease(const InstallationState& state, const std::vector<std::string>& installedPaths);

// Written at the end of the files section: the lines of the left-overs that
// are kept because they lie outside the owned folders. They count as paths
// of this run from then on.
void CarryForeignLeftovers(Installation& installation);

// Removes the left-overs below the owned folders (the driver's removal step):
// with a progress row, each deleted now or at the next restart, emptied
// folders removed while they lie below an owned folder.
void RemoveLeftovers(Installation& installation, const StageParts& later);

}  // namespace engine
