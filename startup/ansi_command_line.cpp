#include "startup/ansi_command_line.h"

#include "base/ansi.h"
#include "startup/command_line.h"
#include "startup/switches.h"

namespace startup {

namespace {

bool NamesAPath(const WrittenSwitch& written) {
    for (const char* name : {"/D=", "/DIR=", "/LOG="})
        if (base::AnsiSameText(written.Name, name)) return true;
    return false;
}

// Text without a path in it: what the code page holds of it, "?" elsewhere.
std::string TextOf(std::string_view utf8, platform::WideNames& names) {
    if (auto ansi = names.ToAnsi(utf8)) return *ansi;
    std::string text;
    for (unsigned char c : utf8)
        if (c < 0x80) text += static_cast<char>(c);
        else if ((c & 0xC0) != 0x80) text += '?';
    return text;
}

}  // namespace

std::expected<std::string, platform::UnnameableArgument> AnsiCommandLine(std::string_view utf8,
                                                                         platform::WideNames& names) {
    std::string_view rest = AfterProgramName(utf8);
    std::string program(utf8.substr(0, utf8.size() - rest.size()));
    SetupCommandLine split = SplitCommandLine(utf8);
    std::string line = TextOf(program, names);
    if (!split.PackagePath) return line;
    auto package = platform::AnsiPathOf(*split.PackagePath, names);
    if (!package) return std::unexpected(platform::UnnameableArgument{1, "", package.error()});
    line += QuotedArgument(*package);
    std::vector<WrittenSwitch> written;
    try {
        written = WrittenSwitches(split.Switches, false);
    } catch (const SwitchError&) {
        // Wrong as written: passed on as text, for the usage message to name.
        return line + " " + TextOf(split.Switches, names);
    }
    for (size_t i = 0; i < written.size(); ++i) {
        const WrittenSwitch& w = written[i];
        std::string name = TextOf(w.Name, names);
        if (!w.Value) {
            line += " " + name;
            continue;
        }
        std::string value = TextOf(*w.Value, names);
        if (NamesAPath(w) && !w.Value->empty()) {
            auto path = platform::AnsiPathOf(*w.Value, names);
            // /DIR= is told as the /D= it stands for.
            std::string told = base::AnsiSameText(name, "/DIR=") ? "/D=" : name;
            if (!path) return std::unexpected(platform::UnnameableArgument{i + 2, told, path.error()});
            value = *path;
        }
        line += ' ';
        line += QuotedArgument(name + value);
    }
    return line;
}

}  // namespace startup
