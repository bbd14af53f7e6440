#include "startup/log_target.h"

#include <charconv>

#include "base/ansi.h"
#include "engine/core/owned_folders.h"
#include "engine/core/path_text.h"
#include "package/volumes.h"

namespace startup {

namespace {

// The path as the system reaches it, for comparing: the final path of an
// existing file, else the path with "." and ".." resolved.
std::string Located(platform::Host& host, const std::string& path) {
    if (auto final = host.Files.FinalPath(path)) return base::AnsiUpperCase(*final);
    return base::AnsiUpperCase(engine::ResolvedPath(path).value_or(path));
}

// The volume number a numbered extension (".002", ".1000") stands for.
std::optional<int32_t> VolumeNumberOf(const std::string& path) {
    std::string extension = engine::ExtensionOf(path);
    if (extension.size() < 4) return std::nullopt;
    int32_t number = 0;
    const char* digits = extension.data() + 1;
    auto [end, error] = std::from_chars(digits, extension.data() + extension.size(), number);
    if (error != std::errc() || end != extension.data() + extension.size() || number < 2) return std::nullopt;
    return number;
}

}  // namespace

std::optional<std::string> PackageFileNamedAsLog(platform::Host& host, const std::string& logPath,
                                                 const std::string& packagePath) {
    std::string log = Located(host, logPath);
    if (log == Located(host, packagePath)) return "the setup package itself";
    if (auto program = host.System.ProgramPath(); program && log == Located(host, *program))
        return "the running program";
    if (auto number = VolumeNumberOf(logPath);
        number && log == Located(host, package::VolumeFileName(packagePath, *number)))
        return "the setup package's volume " + std::to_string(*number);
    return std::nullopt;
}

}  // namespace startup
