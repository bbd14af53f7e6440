// One uninstallation, in this order: the COM servers and type libraries of
// the files that go are unregistered; the shared-DLL counters are counted
// down and the files deleted (those in use at the next start of Windows);
// the registry values and keys are removed; the file types are restored;
// the log and the product's registration go; the folders left empty go; and
// the uninstaller's own file is scheduled for deletion when no product
// counts it any more. What the log names outside the product's folders is
// never touched (product_folders.h).
#pragma once
#include <string>

#include "platform/host.h"
#include "uninstall/log_lock.h"
#include "uninstall/progress.h"
#include "uninstall/report.h"
#include "uninstall/uninstall_log.h"

namespace uninstall {

// `log` must be an install log (UninstallLog::IsInstallLog). A log that is
// not complete is kept, and so is the product's registration, so that what
// it does not list can still be found. Raises only on an unexpected failure.
// `lock`, when given, holds the log (log_lock.h): it is let go once the log
// is deleted, so that its folder can go too.
UninstallReport RunUninstallation(platform::Host& host, const UninstallLog& log, const std::string& logPath,
                                  Progress& progress, LogLock* lock = nullptr);

}  // namespace uninstall
