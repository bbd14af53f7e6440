// The files of the log's files section: first each file's fate is decided
// (outside the product's folders, counted by another product, or to go);
// then the COM servers and type libraries among those that go are
// unregistered; then the shared-DLL counters are counted down and the files
// deleted, those in use at the next start of Windows. The running
// uninstaller is never deleted here: when its counter reaches zero its
// deletion is due at the end.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ansi.h"
#include "engine/core/restart_operations.h"
#include "engine/registration/shared_dlls.h"
#include "platform/host.h"
#include "uninstall/product_folders.h"
#include "uninstall/progress.h"
#include "uninstall/report.h"

namespace uninstall {

using FolderSet = std::set<std::string, base::AnsiLessText>;

class FileRemoval {
public:
    FileRemoval(platform::Host& host, const ProductFolders& folders, engine::RestartOperations& restart,
                std::string programPath, UninstallReport& report);

    // Decides the fate of every file the log names (each path once).
    void Plan(const std::vector<std::string>& files);
    size_t PlannedCount() const { return order_.size(); }

    // Unregisters, in reverse order, the logged registrations of files that
    // go; a path that is not such a file is passed over.
    void Unregister(const std::vector<std::string>& registrations, ProgressCounter& progress);

    // Counts the shared files down and deletes the files that go.
    void Remove(ProgressCounter& progress);

    // The folders a file was deleted from.
    const FolderSet& EmptiedFolders() const { return emptied_; }
    // The uninstaller's own counter reached zero (or it has none).
    bool SelfRemovalDue() const { return selfRemovalDue_; }

private:
    enum class FileFate { Remove, CountDown, Self, Missing, Refused };
    struct Decision {
        FileFate Fate = FileFate::Missing;
        uint32_t Count = 0;  // the shared-DLL counter, when it has one
        bool Counted = false;
        std::string Why;  // of a refused path
    };

    Decision Decide(const std::string& path);
    void Apply(const std::string& path, const Decision& decision);
    void Delete(const std::string& path);
    // Takes the product's use off the file's counter; false when the counter
    // could not be removed, so that the file stays.
    bool Release(const std::string& path, const Decision& decision);

    platform::Host& host_;
    const ProductFolders& folders_;
    engine::RestartOperations& restart_;
    std::string programPath_;
    UninstallReport& report_;
    std::unique_ptr<platform::RegistryKey> sharedDlls_;  // read before anything changes
    engine::SharedDllRegister register_;
    std::vector<std::string> order_;
    std::map<std::string, Decision, base::AnsiLessText> decisions_;
    FolderSet emptied_;
    bool selfRemovalDue_ = false;
};

}  // namespace uninstall
