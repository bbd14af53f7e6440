// One uninstallation per install log at a time. The uninstaller holds the
// log open for writing, sharing reading and deletion only, from before it
// reads the log until the log is gone: a second uninstallation of the same
// product started meanwhile cannot take the log and changes nothing, so
// shared-DLL counters are counted down once. A lock left by a program that
// ended is no lock: the handle went with it.
#pragma once
#include <memory>
#include <string>

#include "platform/files.h"

namespace uninstall {

class LogLock {
public:
    // Takes the lock; `Held()` false when another handle has the log open
    // for writing (another uninstallation, or a program writing it).
    LogLock(platform::FileStore& files, const std::string& logPath);

    bool Held() const { return handle_ != nullptr; }
    // True when the log is held by someone else (not merely missing).
    bool Contended() const { return contended_; }
    // Lets go; done once the log is deleted, before its folder is removed.
    void Release() { handle_.reset(); }

private:
    std::unique_ptr<platform::WritableFile> handle_;
    bool contended_ = false;
};

}  // namespace uninstall
