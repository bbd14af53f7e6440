// Text items formatted as their users format them, checked by the compiler:
// as it stands the file compiles; each of the faults below, switched on by
// its macro, is a call that must not compile.
#include <cstdint>
#include <string>

#include "engine/log/install_log_reader.h"
#include "package/text_items.h"

namespace item = package::item;

std::string Uses(const std::string& text, const std::string& path, int64_t percent, int32_t volume,
                 const engine::LogUninstallerTexts& logged) {
    std::string out = package::FormatText(text, item::InstallingFile, path);
    out += package::FormatText(text, item::SpaceRequired, path, percent);
    out += package::FormatText(text, item::InsertVolume, volume);
    out += package::FormatText(text, item::DamagedFile, "name.dll", path);
    out += logged.Text(item::UninstallQuestion);
#if defined(INTEGER_FOR_A_STRING)
    out += package::FormatText(text, item::InstallingFile, volume);
#elif defined(ARGUMENTS_SWAPPED)
    out += package::FormatText(text, item::SpaceRequired, percent, path);
#elif defined(AN_ARGUMENT_TOO_MANY)
    out += package::FormatText(text, item::RegistryRow, path);
#elif defined(AN_ARGUMENT_MISSING)
    out += package::FormatText(text, item::DamagedFile, path);
#elif defined(A_TEXT_THE_LOG_DOES_NOT_CARRY)
    out += logged.Text(item::Caption);
#endif
    return out;
}
