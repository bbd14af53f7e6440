#include "tools/vpack/commands.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>

#include "base/errors.h"
#include "base/lines.h"
#include "package/writer/writer.h"
#include "tools/vpack/build_warnings.h"
#include "tools/vpack/default_uninstaller.h"
#include "tools/vpack/dump.h"
#include "tools/vpack/host_files.h"
#include "tools/vpack/manifest.h"
#include "tools/vpack/runtime_programs.h"
#include "tools/vpack/sign_command.h"
#include "tools/vpack/signed_copy.h"

namespace vpack {

namespace {

constexpr const char* Usage = R"(Usage:
  vpack build MANIFEST -o OUTPUT [--volume-size BYTES] [--runtime DIR] [--sign-command CMD]
  vpack dump [--json] [--no-verify] PACKAGE
  vpack try PACKAGE SANDBOX_DIR [OPTIONS]   (vpack try --help lists them)
  vpack --help

build   Builds the setup package described by the TOML manifest MANIFEST into
        OUTPUT (usually setup.exe), followed by numbered volume files
        (setup.002, setup.003, ...) when the package is split.
        --volume-size BYTES   split into volumes of this size; a K or M suffix
                              counts KiB or MiB; 0 writes one file. Overrides
                              volume_size in the manifest.
        --runtime DIR         the folder holding the bootstrap (bootstrap.exe)
                              that OUTPUT is built on, and the uninstaller
                              (UnVantle.exe) packed last, when the manifest
                              names none; without it vpack looks in
                              $VPACK_RUNTIME, then beside itself (and for the
                              uninstaller in the Windows build it was
                              configured with).
        --sign-command CMD    runs CMD FILE on the uninstaller before packing
                              it and on OUTPUT afterwards (e.g. an osslsigncode
                              wrapper); the build fails when CMD fails.
try     Installs the package into a sandbox machine in SANDBOX_DIR (drive C: is
        SANDBOX_DIR/c) the way the installer does, and prints what it did.
dump    Reads a setup package as the installer does and prints every section.
        The data of every file are streamed and checked against their size and
        CRC-32; a file that fails makes the exit code 1.
        --json        print JSON instead of text
        --no-verify   do not stream the file data

Exit codes: 0 done, 1 failed, 2 wrong usage.
)";

struct UsageError {
    std::string Message;
};

// Bytes, or KiB and MiB with a K or M suffix.
std::optional<int32_t> ParseVolumeSize(const std::string& text) {
    size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digits == 0 || digits > 10) return std::nullopt;
    std::string suffix = text.substr(digits);
    long long scale = suffix.empty()                     ? 1
                      : (suffix == "K" || suffix == "k") ? 1024
                      : (suffix == "M" || suffix == "m") ? 1 << 20
                                                         : 0;
    if (scale == 0) return std::nullopt;
    long long value = std::stoll(text.substr(0, digits)) * scale;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

struct BuildOptions {
    std::optional<std::string> Manifest, Output, SignCommand;
    std::optional<std::filesystem::path> Runtime;
    std::optional<int32_t> VolumeSize;
};

BuildOptions ParseBuildOptions(const std::vector<std::string>& args) {
    BuildOptions o;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output" || a == "--volume-size" || a == "--runtime" || a == "--sign-command") {
            if (i + 1 == args.size()) throw UsageError{a + " needs a value"};
            const std::string& value = args[++i];
            if (a == "--volume-size") {
                o.VolumeSize = ParseVolumeSize(value);
                if (!o.VolumeSize) throw UsageError{"--volume-size takes a size in bytes (with K or M), not " + value};
            } else if (a == "--runtime") {
                o.Runtime = value;
            } else if (a == "--sign-command") {
                o.SignCommand = value;
            } else {
                o.Output = value;
            }
        } else if (!a.empty() && a[0] == '-') {
            throw UsageError{"unknown option " + a};
        } else if (o.Manifest) {
            throw UsageError{"build takes one manifest; " + a + " is one too many"};
        } else {
            o.Manifest = a;
        }
    }
    if (!o.Manifest) throw UsageError{"build needs a manifest"};
    if (!o.Output) throw UsageError{"build needs -o OUTPUT"};
    return o;
}

// The project's own bootstrap when the manifest names none. Without one the
// package still installs when given to the runtime, but cannot be started
// on its own: that is worth a warning, not a failure.
void TakeDefaultBootstrap(package::writer::PackageDraft& draft, const BuildOptions& o, std::ostream& err) {
    if (!draft.Bootstrap.empty()) return;
    std::optional<std::filesystem::path> found = FindRuntimeProgram(BootstrapProgram, o.Runtime);
    if (found) {
        draft.Bootstrap = ReadHostFile(*found);
    } else if (o.Runtime) {
        throw base::Exception("The folder " + o.Runtime->string() + " given with --runtime holds no " +
                              BootstrapProgram + ".");
    } else {
        err << "vpack build: warning: no " << BootstrapProgram << " found (give --runtime DIR, set VPACK_RUNTIME, "
            << "or name a bootstrap in [package]): " << *o.Output
            << " is not a program; it installs only when given to the runtime as its argument.\n";
    }
}

int Build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    BuildOptions o = ParseBuildOptions(args);
    ManifestOptions options;
    options.DefaultUninstaller = FindDefaultUninstaller(o.Runtime);
    package::writer::PackageDraft draft = LoadManifest(*o.Manifest, options);
    if (o.VolumeSize) draft.VolumeSize = *o.VolumeSize;
    TakeDefaultBootstrap(draft, o, err);
    for (const std::string& warning : BuildWarnings(draft)) err << "vpack build: warning: " << warning << ".\n";
    std::optional<SignedCopy> signedUninstaller;
    if (o.SignCommand) signedUninstaller.emplace(*o.SignCommand, draft.Files.back());
    std::vector<std::string> written = package::writer::WritePackageFiles(draft, *o.Output);
    if (o.SignCommand) {
        try {
            RunSignCommand(*o.SignCommand, *o.Output);
        } catch (...) {
            for (const std::string& path : written) std::filesystem::remove(path);
            throw;
        }
    }
    out << "Built " << *o.Output << " from " << *o.Manifest << ": " << draft.Components.size() << " components, "
        << draft.Files.size() << " files besides the start-up files, " << written.size()
        << (written.size() == 1 ? " volume" : " volumes") << (o.SignCommand ? ", signed" : "") << ".\n";
    for (const std::string& path : written) out << "  " << path << "\n";
    return 0;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false, verify = true;
    std::optional<std::string> path;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json")
            json = true;
        else if (a == "--no-verify")
            verify = false;
        else if (!a.empty() && a[0] == '-')
            throw UsageError{"unknown option " + a};
        else if (path)
            throw UsageError{"dump takes one package; " + a + " is one too many"};
        else
            path = a;
    }
    if (!path) throw UsageError{"dump needs a package"};
    DumpedPackage dumped = ReadPackageForDump(*path, verify);
    out << (json ? DumpJson(dumped) : DumpText(dumped));
    if (size_t failed = dumped.FailedChecks()) {
        err << "vpack dump: " << failed << (failed == 1 ? " file" : " files") << " of " << *path
            << " failed the check of size and CRC.\n";
        return ExitFailed;
    }
    return 0;
}

}  // namespace

std::string MessageOnLines(const std::string& message) {
    std::string text;
    for (const std::string& line : base::SplitLines(message))
        if (!line.empty()) text += (text.empty() ? "" : "\n  ") + line;
    return text;
}

int RunVpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string command = args.empty() ? "" : args[0];
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            out << Usage;
            return 0;
        }
        if (command == "build") return Build(args, out, err);
        if (command == "dump") return Dump(args, out, err);
        throw UsageError{command.empty() ? "no command given" : "unknown command " + command};
    } catch (const UsageError& e) {
        err << "vpack: " << e.Message << "\n\n" << Usage;
        return ExitUsage;
    } catch (const std::exception& e) {
        err << "vpack " << command << ": " << MessageOnLines(e.what()) << "\n";
        return ExitFailed;
    }
}

}  // namespace vpack
