/*
 * Opens the existing log for writing and keeps the handle as the lock; a sharing violation is told
 * apart from other failures.
 */
#include "uninstall/log_lock.h"

namespace uninstall {

LogLock::LogLock(platform::FileStore& files, const std::string& logPath) {
    auto opened = files.OpenForWriting(logPath, platform::Disposition::OpenExisting,
                                       platform::share::Read | platform::share::Delete);
    if (opened) handle_ = std::move(*opened);
    else contended_ = opened.error().Code == platform::code::SharingViolation;
}

}  // namespace uninstall
