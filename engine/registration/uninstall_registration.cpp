#include "engine/registration/uninstall_registration.h"

#include "base/sha256.h"
#include "engine/registration/registry_block.h"

namespace engine {

namespace {

constexpr const char* MachineRoot = "HKEY_LOCAL_MACHINE";

// Writes one string value, creating its key; a failure is passed over.
void SetMachineString(platform::Registry& registry, const std::string& keyPath, const std::string& name,
                      const std::string& text) {
    auto key = registry.Create(platform::RootKey::LocalMachine, keyPath);
    // The installation stands without it: a value that cannot be written only
    // leaves the next setup or the list of programs without it.
    if (key) (void)(*key)->SetString(name, text);
}

}  // namespace

std::string UninstallString(const std::string& uninstallerPath, const std::string& logPath) {
    return uninstallerPath + " \"" + logPath + "\"";
}

void WithdrawRegistration(platform::Registry& registry, const std::string& productName) {
    // Open is used and not Create, so withdrawing makes no keys. Only this product's value goes,
    // because the key also holds the pointers of other products. The two removals are independent:
    // if one key cannot be opened, the other is still tried.
    if (auto pointers = registry.Open(platform::RootKey::LocalMachine, LogPointerKey, platform::KeyAccess::ReadWrite))
        // Withdrawing is the clean-up after a lost log; what cannot be removed
        // stays, and the log's own failure is what the user is told.
        (void)(*pointers)->DeleteValue(productName);
    if (auto list = registry.Open(platform::RootKey::LocalMachine, UninstallListKey, platform::KeyAccess::ReadWrite))
        (void)(*list)->DeleteKey(productName);
}

void RegisterInstallation(platform::Registry& registry, const InstallationRegistration& installation,
                          PathSet& registryLog) {
    std::string productKey = std::string(UninstallListKey) + "\\" + installation.ProductName;
    SetMachineString(registry, LogPointerKey, installation.ProductName, installation.LogPath);
    SetMachineString(registry, productKey, "DisplayName", installation.ProductTitle);
    SetMachineString(registry, productKey, "UninstallString",
                     UninstallString(installation.UninstallerPath, installation.LogPath));
    std::string root = std::string(MachineRoot) + "\\";
    registryLog.Add(RegistryLogLine(root + LogPointerKey, installation.ProductName));
    registryLog.Add(RegistryLogLine(root + productKey, "DisplayName"));
    registryLog.Add(RegistryLogLine(root + productKey, "UninstallString"));
    std::vector<std::string> lines;
    for (const std::string& line : registryLog) lines.push_back(line);
    SetMachineString(registry, productKey, RegistryDigestValue, RegistrySectionDigest(lines));
}

std::string RegistrySectionDigest(const std::vector<std::string>& lines) {
    base::Sha256 hash;
    for (const std::string& line : lines) {
        hash.Update(line);
        hash.Update("\r\n");
    }
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : hash.Final()) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

void DescribeInstallation(platform::Registry& registry, const InstallationRegistration& installation,
                          const InstallationDetails& details) {
    auto key = registry.Create(platform::RootKey::LocalMachine,
                               std::string(UninstallListKey) + "\\" + installation.ProductName);
    if (!key) return;
    // A reference into `key`, which must therefore outlive the lambda and the writes below.
    platform::RegistryKey& entry = **key;
    // An unknown detail is skipped and not written as an empty string.
    auto setIfKnown = [&entry](const char* name, const std::string& text) {
        // These values only describe the product in the list of programs: one that
        // cannot be written is left out.
        if (!text.empty()) (void)entry.SetString(name, text);
    };
    setIfKnown("DisplayVersion", details.ProductVersion);
    setIfKnown("Publisher", details.Publisher);
    setIfKnown("DisplayIcon", installation.UninstallerPath);
    setIfKnown("InstallLocation", details.InstallLocation);
    setIfKnown("URLInfoAbout", details.InfoUrl);
    // Adding 1023 rounds up: 1 byte gives 1, 1024 give 1, 1025 give 2 and 0 stays 0. The next line
    // caps the result at UINT32_MAX, since a plain cast of 2^32 KiB would store 0.
    uint64_t kib = (details.InstalledBytes + 1023) / 1024;
    // Descriptive too, as above.
    (void)entry.SetDword("EstimatedSize", static_cast<uint32_t>(kib > UINT32_MAX ? UINT32_MAX : kib));
    (void)entry.SetDword("NoModify", 1);
    (void)entry.SetDword("NoRepair", 1);
    (void)entry.SetString("QuietUninstallString",
                          UninstallString(installation.UninstallerPath, installation.LogPath) + " " + SilentSwitch);
}

}  // namespace engine
