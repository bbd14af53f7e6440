#include "engine/log/previous_installation.h"

#include "engine/log/line_reader.h"
#include "engine/log/previous_log_reader.h"
#include "engine/registration/uninstall_registration.h"

namespace engine {

namespace {

constexpr uint32_t LogPathCapacity = 256;

// The path the registry names for the product's log, when it names a file.
std::optional<std::string> RegisteredLogPath(platform::Host& host, const std::string& productName) {
    auto key = host.Registry.Open(platform::RootKey::LocalMachine, LogPointerKey, platform::KeyAccess::ReadWrite);
    if (!key) return std::nullopt;
    auto path = platform::QueryText(**key, productName, LogPathCapacity);
    if (!path || path->empty() || !host.Files.FileExists(*path)) return std::nullopt;
    return *path;
}

}  // namespace

PreviousInstallation ReadPreviousInstallation(platform::Host& host, const PreviousLogInputs& inputs,
                                              const PackageChoices& choices) {
    PreviousInstallation previous;
    try {
        std::optional<std::string> logPath = RegisteredLogPath(host, inputs.ProductName);
        if (!logPath) return previous;
        previous.LogPath = *logPath;
        auto file = host.Files.OpenRead(*logPath);
        if (!file) return previous;
        FileLines lines(**file);
        ReadPreviousLog(lines, host.Files, inputs, choices, previous);
    } catch (...) {
        // Nothing about a previous installation stops the start-up.
    }
    return previous;
}

}  // namespace engine
