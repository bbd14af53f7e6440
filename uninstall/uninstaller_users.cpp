/*
 * Looks through the list of installed programs for an entry whose command starts the given
 * uninstaller, and stops at the first match. RunUninstallation asks this last, after the product's
 * own entry has gone if its log was complete.
 */
#include "uninstall/uninstaller_users.h"

#include "base/ansi.h"
#include "engine/registration/uninstall_registration.h"

namespace uninstall {

namespace {

constexpr uint32_t CommandCapacity = 1024;

// The program an UninstallString starts: the quoted text, or the words up to
// the first blank.
std::string ProgramOf(const std::string& command) {
    size_t start = command.find_first_not_of(' ');
    if (start == std::string::npos) return "";
    if (command[start] == '"') {
        size_t closing = command.find('"', start + 1);
        // With two blanks before "C:\a.exe" the quotes are at 2 and 11, which gives 8 characters
        // from 3.
        return command.substr(start + 1, closing == std::string::npos ? std::string::npos : closing - start - 1);
    }
    return command.substr(start, command.find(' ', start) - start);
}

}  // namespace

bool AnyEntryNamesUninstaller(platform::Registry& registry, const std::string& uninstallerPath) {
    auto list =
        registry.Open(platform::RootKey::LocalMachine, engine::UninstallListKey, platform::KeyAccess::ReadWrite);
    if (!list) return false;
    auto products = (*list)->SubkeyNames();
    if (!products) return false;
    for (const std::string& product : *products) {
        auto entry = (*list)->OpenKey(product, platform::KeyAccess::Query);
        // An entry that cannot be opened, or has no UninstallString, is passed over and the search
        // goes on.
        if (!entry) continue;
        auto command = platform::QueryText(**entry, "UninstallString", CommandCapacity);
        if (command && base::AnsiSameText(ProgramOf(*command), uninstallerPath)) return true;
    }
    return false;
}

}  // namespace uninstall
