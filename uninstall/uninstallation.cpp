#include "uninstall/uninstallation.h"

#include <algorithm>

#include "engine/core/path_text.h"
#include "engine/core/restart_operations.h"
#include "folders/system_folders.h"
#include "uninstall/file_removal.h"
#include "uninstall/file_type_restoration.h"
#include "uninstall/product_folders.h"
#include "uninstall/registration_removal.h"
#include "uninstall/registry_removal.h"
#include "uninstall/uninstaller_users.h"

namespace uninstall {

namespace {

// Each folder and then its parents, deepest first, while the rule allows it
// and the folder is empty.
void RemoveEmptiedFolders(platform::FileStore& files, const ProductFolders& folders, const FolderSet& emptied) {
    std::vector<std::string> order(emptied.begin(), emptied.end());
    // More backslashes mean a deeper folder, so "C:\App\Data\Old" is tried before "C:\App".
    std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return std::count(a.begin(), a.end(), '\\') > std::count(b.begin(), b.end(), '\\');
    });
    for (std::string folder : order) {
        folder = engine::WithoutTrailingBackslash(folder);
        // Climbs from each folder to its parent until the rule forbids one or its removal fails,
        // as it does for a folder that still holds something.
        while (folders.MayRemoveFolder(folder) && files.RemoveFolder(folder)) {
            folder = engine::WithoutTrailingBackslash(engine::FolderPartOf(folder));
        }
    }
}

}  // namespace

UninstallReport RunUninstallation(platform::Host& host, const UninstallLog& log, const std::string& logPath,
                                  Progress& progress, LogLock* lock) {
    UninstallReport report;
    folders::SystemFolders system = folders::DetectSystemFolders(host);
    engine::RestartOperations restart(host.Files, system.WininitPath);
    ProductFolders productFolders(host.Files, system, log.Folders);
    std::string programPath = host.System.ProgramPath().value_or("");

    FileRemoval files(host, productFolders, restart, programPath, report);
    files.Plan(log.Files);
    size_t total =
        log.Registrations.size() + files.PlannedCount() + log.RegistryLines.size() + log.FileTypes.size() + 1;
    ProgressCounter counter(progress, total);

    files.Unregister(log.Registrations, counter);
    files.Remove(counter);
    RegistryRecord record = CheckRegistryRecord(host.Registry, logPath, log.RegistryLines);
    RemoveRegistryLines(host.Registry, log.RegistryLines, log.Release.ProductName, report, counter, record);
    RestoreFileTypes(host.Registry, log.FileTypes, report, counter);

    FolderSet emptied = files.EmptiedFolders();
    if (log.IsComplete()) {
        if (RemoveLogAndRegistration(host, restart, logPath, log.Release.ProductName, report))
            emptied.insert(engine::FolderPartOf(logPath));
    } else {
        report.Keep(logPath, "the install log is incomplete: it and the product's entry in the list of programs stay");
    }
    if (lock) lock->Release();
    counter.Advance();
    RemoveEmptiedFolders(host.Files, productFolders, emptied);
    // A running program cannot delete its own file. Products installed
    // without shared-DLL counters share it too: it stays while any entry of
    // the list of programs names it (this product's own, when its log was
    // cut short, among them). When the deletion cannot be scheduled, the
    // uninstaller's file stays behind.
    if (files.SelfRemovalDue() && !AnyEntryNamesUninstaller(host.Registry, programPath))
        (void)restart.ScheduleDeletion(programPath);
    return report;
}

}  // namespace uninstall
