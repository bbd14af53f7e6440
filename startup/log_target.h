// Which file /LOG= may name. The diagnostic log is created (or emptied)
// before the package is read, so a log named after a file of the package
// would destroy the package: its first file, one of its volume files (the
// package's path with a numbered extension, ".002" ...) or the running
// program is never taken, however the path is written (case, "." and "..",
// a link to it).
#pragma once
#include <optional>
#include <string>

#include "platform/host.h"

namespace startup {

// Nothing when `logPath` may be the log of a run on `packagePath`; else
// which file of the package it is, as "the setup package's volume 2".
std::optional<std::string> PackageFileNamedAsLog(platform::Host& host, const std::string& logPath,
                                                 const std::string& packagePath);

}  // namespace startup
