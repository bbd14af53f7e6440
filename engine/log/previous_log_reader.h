// Taking a previous installation's log over into the package's choices and
// the lists of the next installation, through the install log's reader
// (install_log_reader.h): a damaged header ends with no notice (or part of
// it), a damaged section keeps what was taken over before it, and a record
// is taken over only when it was read whole. Only full paths ("C:\..." or
// "\\server\share\...") that name existing files enter OldFiles.
#pragma once

#include "engine/log/install_log_reader.h"
#include "engine/log/line_reader.h"
#include "engine/log/previous_installation.h"
#include "platform/files.h"

namespace engine {

// Never raises.
void ReadPreviousLog(LineSource& lines, platform::FileSystem& files, const PreviousLogInputs& inputs,
                     const PackageChoices& choices, PreviousInstallation& into);

}  // namespace engine
