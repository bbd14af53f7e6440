// The file stage of the installation: every file of FileList, then the shortcuts
// and internet shortcuts, each written to the log's file section.
#pragma once
#include "engine/installation.h"
#include "engine/stage_interfaces.h"

namespace engine {

// Runs the stage up to, not including, its section end. Per-file errors are
// prompted here; what escapes (a No to a prompt, a failing shortcut) is for
// the stage guard.
void RunFileStage(Installation& installation, const StageParts& later);

// The sum of the sizes of every file entry collected from the components
// (the uninstaller is not among them): the file gauge's maximum.
int64_t TotalSize(const InstallationState& state, const package::FileTable& table);

}  // namespace engine
