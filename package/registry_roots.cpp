#include "package/registry_roots.h"

#include <string>

#include "base/ansi.h"
#include "base/errors.h"
#include "package/registry_block.h"

namespace package {

namespace {

// Refuses the first root that is neither of the two, and the first name that
// would let the block write a line of its own into the install log.
class BlockCheck : public RegistryBlockVisitor {
public:
    bool OnRoot(const std::string& root, size_t at) override {
        if (!base::AnsiSameText(root, "HKEY_CURRENT_USER") && !base::AnsiSameText(root, "HKEY_LOCAL_MACHINE"))
            throw base::EDamagedPackage("The setup package is damaged: its registry block names the root \"" + root +
                                        "\" at byte " + std::to_string(at + 1) +
                                        ", which is neither HKEY_CURRENT_USER nor HKEY_LOCAL_MACHINE.");
        return true;
    }
    void OnSubkey(const std::string&, const std::string& name, size_t at) override {
        CheckName("key name", name, "\r\n\t", at);
    }
    void OnValueName(const std::string&, const std::string& name, size_t at) override {
        CheckName("value name", name, "\r\n", at);
    }

private:
    // A name is one line of the install log's registry section, a tab
    // between the key's path and the value's name: a line break in either,
    // or a tab in a key's name, would let the package write another line.
    static void CheckName(const char* what, const std::string& name, const char* forbidden, size_t at) {
        if (name.find_first_of(forbidden) == std::string::npos) return;
        throw base::EDamagedPackage("The setup package is damaged: the " + std::string(what) + " at byte " +
                                    std::to_string(at + 1) + " of its registry block holds " +
                                    (name.find_first_of("\r\n") != std::string::npos ? "a line break" : "a tab") + ".");
    }
};

}  // namespace

void CheckRegistryRoots(std::string_view block) {
    BlockCheck check;
    try {
        WalkRegistryBlock(block, check);
    } catch (const ERegistryBlockDamaged&) {
        // Other damage ends the check quietly: the installation reports it
        // where it meets it.
    }
}

}  // namespace package
