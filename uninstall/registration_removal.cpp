/*
 * The registry traces go before the file: first the pointer value, then the uninstall entry, each
 * only after a look at whether it still names this log. The log is then deleted or, failing that,
 * handed to the restart operations. The result speaks of the log alone; an uninstall entry that
 * stays is only reported.
 */
#include "uninstall/registration_removal.h"

#include "base/ansi.h"
#include "engine/registration/uninstall_registration.h"
#include "uninstall/registry_keys.h"

namespace uninstall {

namespace {

constexpr uint32_t TextCapacity = 4096;

// The product name serves as a subkey name, where a "\" would address a deeper key and an empty
// name would not single out an entry.
bool IsPlainKeyName(const std::string& name) { return !name.empty() && name.find('\\') == std::string::npos; }

void RemoveLogPointer(platform::Registry& registry, const std::string& logPath, const std::string& productName) {
    auto key = registry.Open(platform::RootKey::LocalMachine, engine::LogPointerKey, platform::KeyAccess::ReadWrite);
    if (!key) return;
    auto named = platform::QueryText(**key, productName, TextCapacity);
    // A pointer that cannot be removed stays; it names a log that is gone,
    // which the next setup passes over.
    if (named && base::AnsiSameText(*named, logPath)) (void)(*key)->DeleteValue(productName);
}

void RemoveUninstallEntry(platform::Registry& registry, const std::string& logPath, const std::string& productName,
                          UninstallReport& report) {
    auto list =
        registry.Open(platform::RootKey::LocalMachine, engine::UninstallListKey, platform::KeyAccess::ReadWrite);
    if (!list) return;
    auto entry = (*list)->OpenKey(productName, platform::KeyAccess::ReadWrite);
    if (!entry) return;
    auto command = platform::QueryText(**entry, "UninstallString", TextCapacity);
    // The quotes are part of the search, so "C:\App\a.log" is not found in a command that names
    // "C:\App\a.log2". Both sides are put in upper case, so a difference in case does not matter.
    std::string quotedLog = base::AnsiUpperCase("\"" + logPath + "\"");
    bool ours = command && base::AnsiUpperCase(*command).find(quotedLog) != std::string::npos;
    // The path is taken for the report while the key is still open, as the handle is given up
    // before the deletion.
    std::string shown = (*entry)->Path();
    entry->reset();
    if (ours && !DeleteKeyTree(**list, productName)) report.Keep(shown, "it could not be deleted");
}

}  // namespace

bool RemoveLogAndRegistration(platform::Host& host, engine::RestartOperations& restart, const std::string& logPath,
                              const std::string& productName, UninstallReport& report) {
    if (IsPlainKeyName(productName)) {
        RemoveLogPointer(host.Registry, logPath, productName);
        RemoveUninstallEntry(host.Registry, logPath, productName, report);
    }
    auto deleted = host.Files.Delete(logPath);
    if (deleted) return true;
    // A scheduled deletion counts as success; when scheduling fails too, the report gives the
    // reason the direct deletion failed.
    if (restart.ScheduleDeletion(logPath)) {
        report.Scheduled.push_back(logPath);
        return true;
    }
    report.Keep(logPath, deleted.error().Text);
    return false;
}

}  // namespace uninstall
