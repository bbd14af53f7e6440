// The installation driver: RunInstallation chooses the log's place, turns
// the selected components into lists, writes the log's header, folders and
// components, and runs the stages in their fixed order (files and shortcuts,
// registry, file types, removal of left-over files, COM registration), each
// ending its log section with "%%%".
//
// Errors are met at three levels: per file (the user may continue with the
// next one), per stage (the file, registry and file-type stages: the rest of
// the stage is skipped, and the user may continue with the next stage), and for the whole installation
// (it ends with the final message box and the aborted page).
#pragma once
#include "engine/installation.h"
#include "engine/stage_interfaces.h"

namespace engine {

enum class InstallationResult {
    Done,     // show the done page
    Aborted,  // show the aborted page
};

// The whole installation. Never raises: every failure ends in Aborted, after
// the final message box for anything but the user's own refusal.
InstallationResult RunInstallation(platform::Host& host, InstallationInputs& inputs, InstallationState& state,
                                   InstallationUi& ui, const StageParts& later = {});

}  // namespace engine
