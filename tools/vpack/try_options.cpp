/*
 * Turns the arguments of the try command into a TryOptions, or throws TryUsageError with a message
 * for the user. ParseTryOptions walks the arguments once: options may stand before, between or
 * after the two positional ones, and an option that needs a value takes the argument after it. Two
 * helpers parse byte sizes and answer letters. Machine settings that are not given stay empty,
 * which lets the code that uses the options tell them from given ones.
 */
#include "tools/vpack/try_options.h"

#include <charconv>

namespace vpack {

// A raw string, so line breaks, indentation and backslashes are printed as they stand here. RunTry
// prints it for help and after a usage error. It repeats defaults set elsewhere, such as
// DefaultAnswer = false for --no, and has to be changed along with them.
const char* const TryUsage = R"(Usage:
  vpack try PACKAGE SANDBOX_DIR [options]

Reads the setup package PACKAGE the way the installer does and installs it
into a sandbox: a Windows-like machine kept in the folder SANDBOX_DIR, whose
drive C: is SANDBOX_DIR/c. Prints the files written, skipped and scheduled for
the restart, the prompts and messages the user would have seen, the registry
values written, the shortcuts made, the restart-time operations and the
install log's path. The
sandbox is left for inspection, with its registry in SANDBOX_DIR/registry.reg
and the restart-time operations in SANDBOX_DIR/restart.txt; a later run into
the same folder starts from them, like an update on the same machine.

Options:
  --yes, --no             the answer to every error prompt (default: --no)
  --answers LIST          answers to the first prompts, in order, as y and n
                          letters (such as yyn); later ones take --yes/--no
  --select NAME           select the component NAME (repeatable)
  --deselect NAME         deselect the component NAME (repeatable)
  --windows PATH          the Windows folder (default C:\Windows)
  --system PATH           the system folder (default C:\Windows\System32)
  --temp PATH             the temp folder (default C:\Users\User\Temp\)
  --program-files PATH    the program files folder (default C:\Program Files)
  --family nt|9x          the Windows family (default nt)
  --disk-limit BYTES      the sandbox's disk holds this many bytes (K, M, G)
  --hold PATH             keep the file PATH open without sharing while
                          installing, as a running program would (repeatable)
  --json                  print the same report as JSON (UTF-8)

Exit codes: 0 installed, 1 installed with errors, aborted, or the package
could not be read, 2 wrong usage.
)";

namespace {

// Reads digits with at most one unit letter: "64M" gives the value 64 and the suffix "M", so 64 *
// 1048576 = 67108864.
std::optional<uint64_t> ParseBytes(const std::string& text) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text without leading digits, such as "M" or "-1", and digit strings too large for 64 bits
    // give nothing; from_chars accepts no sign for an unsigned type.
    if (error != std::errc() || end == text.data()) return std::nullopt;
    std::string suffix(end, text.data() + text.size());
    // The units are powers of 1024. Zero marks an unknown suffix, so "64MB" is refused.
    uint64_t scale = suffix.empty()                   ? 1
                     : suffix == "K" || suffix == "k" ? 1024
                     : suffix == "M" || suffix == "m" ? 1024ull * 1024
                     : suffix == "G" || suffix == "g" ? 1024ull * 1024 * 1024
                                                      : 0;
    if (scale == 0) return std::nullopt;
    return value * scale;
}

// "yyn" gives true, true, false in prompt order. An empty text gives no answers, which leaves
// every prompt to the default.
std::deque<bool> ParseAnswers(const std::string& text) {
    std::deque<bool> answers;
    for (char c : text) {
        if (c == 'y' || c == 'Y') answers.push_back(true);
        else if (c == 'n' || c == 'N') answers.push_back(false);
        else throw TryUsageError("--answers takes y and n letters, not " + text);
    }
    return answers;
}

}  // namespace

TryOptions ParseTryOptions(const std::vector<std::string>& args) {
    TryOptions options;
    std::vector<std::string> positional;
    // Starts at 1 because args[0] is the command name "try".
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference and moves it on, so the loop does not read the value again as an
        // option. The next argument is taken whatever it looks like: "--hold --json" holds a file
        // named "--json" and does not turn JSON on.
        auto value = [&]() -> const std::string& {
            if (i + 1 == args.size()) throw TryUsageError(a + " needs a value");
            return args[++i];
        };
        // When an option is repeated, the last one wins, also between --yes and --no; --select,
        // --deselect and --hold collect their values instead.
        if (a == "--json") options.Json = true;
        else if (a == "--yes") options.DefaultAnswer = true;
        else if (a == "--no") options.DefaultAnswer = false;
        else if (a == "--answers") options.Answers = ParseAnswers(value());
        else if (a == "--select") options.Select.push_back(value());
        else if (a == "--deselect") options.Deselect.push_back(value());
        else if (a == "--windows") options.WindowsFolder = value();
        else if (a == "--system") options.SystemFolder = value();
        else if (a == "--temp") options.TempFolder = value();
        else if (a == "--program-files") options.ProgramFilesFolder = value();
        else if (a == "--hold") options.Hold.push_back(value());
        else if (a == "--family") {
            const std::string& family = value();
            if (family == "nt") options.Family = platform::WindowsFamily::Nt;
            else if (family == "9x") options.Family = platform::WindowsFamily::Windows;
            else throw TryUsageError("--family is nt or 9x, not " + family);
        } else if (a == "--disk-limit") {
            const std::string& text = value();
            options.DiskLimit = ParseBytes(text);
            if (!options.DiskLimit)
                throw TryUsageError("--disk-limit takes a size in bytes (with K, M or G), not " + text);
        } else if (!a.empty() && a[0] == '-') {
            // Comes after all known options, so whatever else starts with a dash is refused, a
            // lone "-" included. A misspelt option therefore never passes for a package or folder
            // name.
            throw TryUsageError("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    // Checked after the loop, since the two names may be spread among the options; the first is
    // the package, the second the folder.
    if (positional.size() != 2) throw TryUsageError("try needs a package and a sandbox folder");
    options.Package = positional[0];
    options.SandboxDir = positional[1];
    return options;
}

}  // namespace vpack
