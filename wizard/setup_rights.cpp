/*
 * Tests write access by storing the program's path in the machine-wide registry key and reading it
 * back.
 */
#include "wizard/setup_rights.h"

#include "engine/registration/uninstall_registration.h"

namespace wizard {

namespace {

constexpr uint32_t PathBufferSize = 261;
constexpr const char* ValueName = "Setup";

}  // namespace

bool TestRegistryAccess(platform::Registry& registry, const std::string& programPath) {
    // What the buffer holds beside its terminating zero.
    std::string written = programPath.substr(0, PathBufferSize - 1);
    {
        // The block ends this key's life before the key is opened again for reading.
        auto key = registry.Create(platform::RootKey::LocalMachine, engine::LogPointerKey);
        if (!key || !(*key)->SetString(ValueName, written)) return false;
    }
    auto key = registry.Open(platform::RootKey::LocalMachine, engine::LogPointerKey, platform::KeyAccess::Query);
    if (!key) return false;
    auto read = platform::QueryText(**key, ValueName, PathBufferSize);
    // Compared with the cut text, so a 300-character path passes on its first 260.
    return read && *read == written;
}

}  // namespace wizard
