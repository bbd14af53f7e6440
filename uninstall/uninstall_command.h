// The publisher's uninstall command of the log's header. The log lies in a
// folder others may write, so the command runs only when its program is a
// file this installation wrote (one of the log's files) inside the
// product's folders; anything else is refused and listed with what stayed.
#pragma once
#include <optional>
#include <string>

#include "uninstall/product_folders.h"
#include "uninstall/uninstall_log.h"

namespace uninstall {

// The program of a command line as the setup writes one: the path in double
// quotes, or up to the first blank.
std::string ProgramOf(const std::string& commandLine);

// Nothing when the command may run; else why not, for the user.
std::optional<std::string> WhyNotRun(const std::string& commandLine, const UninstallLog& log,
                                     const ProductFolders& folders);

}  // namespace uninstall
