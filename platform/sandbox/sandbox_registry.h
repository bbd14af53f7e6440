// The registry of the sandbox, held in memory: keys and values under
// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER, with HKEY_CLASSES_ROOT showing
// HKEY_LOCAL_MACHINE\Software\Classes, as on Windows. Names compare without
// regard to case and keep the spelling they were created with. It can be
// written out and read back as a regedit file (regedit_text.h).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "base/ansi.h"
#include "platform/registry.h"

namespace platform::sandbox {

struct KeyNode {
    struct StoredValue {
        std::string Name;  // as first written
        RegistryValue Value;
    };
    std::string Name;
    std::map<std::string, std::shared_ptr<KeyNode>, base::AnsiLessText> Children;
    std::map<std::string, StoredValue, base::AnsiLessText> Values;
    bool Deleted = false;  // set on deletion, so that open handles fail with KeyDeleted
};

class SandboxRegistry : public Registry {
public:
    SandboxRegistry();
    ~SandboxRegistry() override;

    RegistryKey& Root(RootKey root) override;

    // The tree under a real root (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER).
    KeyNode& Tree(RootKey root);
    // Removes every key and value; open handles then fail with KeyDeleted.
    void Clear();

private:
    std::shared_ptr<KeyNode> machine_, user_;
    std::unique_ptr<RegistryKey> roots_[3];
};

}  // namespace platform::sandbox
