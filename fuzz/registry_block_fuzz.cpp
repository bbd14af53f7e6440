// Feeds arbitrary bytes to the registry block's interpreter over the
// sandbox's registry in memory; the first byte may put a root group's start
// in front of the rest, so that the entries are reached without the fuzzer
// having to find a root's name. A damaged block must end with the system's
// own exception; a crash, a hang, a foreign exception or a huge allocation
// is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "engine/registration/registry_block.h"
#include "platform/sandbox/sandbox_registry.h"

namespace {

std::string BlockOf(const uint8_t* data, size_t size) {
    static const char* const Starts[] = {"", "\x01HKEY_CURRENT_USER", "\x01HKEY_LOCAL_MACHINE"};
    if (size == 0) return "";
    return Starts[data[0] % 3] + std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string block = BlockOf(data, size);
    platform::sandbox::SandboxRegistry registry;
    engine::PathSet log;
    engine::RegistryBlockTarget target{
        registry, [](const std::string& text) { return "C:\\App" + text; }, log, nullptr, {}};
    try {
        engine::WriteRegistry(block, target);
    } catch (const base::Exception&) {
    }
    return 0;
}
