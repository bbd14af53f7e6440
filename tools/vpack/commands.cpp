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
#include "tools/vpack/output_safety.h"
#include "tools/vpack/progress_bar.h"
#include "tools/vpack/volume_size.h"

namespace vpack {

namespace {

constexpr const char* Usage = R"(Usage:
  vpack build MANIFEST -o OUTPUT [--volume-size BYTES] [--runtime DIR] [--sign-command CMD]
              [--no-bootstrap]
  vpack dump [--json] [--no-verify] PACKAGE
  vpack try PACKAGE SANDBOX_DIR [OPTIONS]   (vpack try --help lists them)
  vpack --help
  vpack --version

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
        --no-bootstrap        writes a bare stub in place of the bootstrap:
                              OUTPUT then installs only when given to the
                              runtime as its argument (for tests).
        OUTPUT's folder is created when missing; OUTPUT must not be an input
        of the build. On a terminal the build shows its progress.
try     Installs the package into a sandbox machine in SANDBOX_DIR (drive C: is
        SANDBOX_DIR/c) the way the installer does, and prints what it did.
dump    Reads a setup package as the installer does and prints every section.
        The data of every file are streamed and checked against their size and
        CRC-32; a file that fails makes the exit code 1.
        --json        print JSON instead of text
        --no-verify   do not stream the file data

Exit codes: 0 done, 1 failed, 2 wrong usage.
)";

// Not derived from std::exception, so it passes by the general handler in RunVpack and needs the
// catch clause of its own there.
struct UsageError {
    std::string Message;
};

struct BuildOptions {
    std::optional<std::string> Manifest, Output, SignCommand;
    std::optional<std::filesystem::path> Runtime;
    std::optional<int32_t> VolumeSize;
    bool BareStub = false;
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
        } else if (a == "--no-bootstrap") {
            o.BareStub = true;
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

// The project's own bootstrap when the manifest names none; its path joins
// the inputs. A setup.exe without one cannot start on the customer's machine,
// so only --no-bootstrap asks for the bare stub (in place of any bootstrap).
void TakeDefaultBootstrap(package::writer::PackageDraft& draft, const BuildOptions& o,
                          std::vector<std::filesystem::path>& inputs) {
    if (o.BareStub) {
        draft.Bootstrap.clear();
        return;
    }
    if (!draft.Bootstrap.empty()) return;
    std::optional<std::filesystem::path> found = FindRuntimeProgram(BootstrapProgram, o.Runtime);
    if (found) {
        inputs.push_back(*found);
        draft.Bootstrap = ReadHostFile(*found);
    } else if (o.Runtime) {
        throw base::Exception("The folder " + o.Runtime->string() + " given with --runtime holds no " +
                              BootstrapProgram + ".");
    } else {
        throw base::Exception(std::string("No ") + BootstrapProgram + " was found to build " + *o.Output +
                              " on: give --runtime DIR (build/win32/runtime after make win32), set VPACK_RUNTIME, "
                              "or name a bootstrap in [package]; --no-bootstrap writes a bare stub that installs "
                              "only when given to the runtime as its argument.");
    }
}

// Removes the volumes when a later step fails.
void RemoveOnFailure(const std::vector<std::string>& written, auto step) {
    try {
        step();
    } catch (...) {
        for (const std::string& path : written) std::filesystem::remove(path);
        throw;
    }
}

int Build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal) {
    BuildOptions o = ParseBuildOptions(args);
    if (o.BareStub && o.Runtime) throw UsageError{"--no-bootstrap and --runtime exclude each other"};
    ManifestOptions options;
    options.DefaultUninstaller = FindDefaultUninstaller(o.Runtime);
    ManifestReading reading = ReadManifestFile(*o.Manifest, options);
    package::writer::PackageDraft& draft = reading.Draft;
    if (o.VolumeSize) draft.VolumeSize = *o.VolumeSize;
    TakeDefaultBootstrap(draft, o, reading.Inputs);
    for (const package::writer::DraftFile& file : draft.Files)
        if (!file.SourcePath.empty()) reading.Inputs.emplace_back(file.SourcePath);
    std::filesystem::path output(*o.Output);
    RefuseOutputOverInputs(output, reading.Inputs);
    for (const std::string& warning : BuildWarnings(draft)) reading.Warnings.push_back(warning);
    for (const std::string& warning : reading.Warnings) err << "vpack build: warning: " << warning << ".\n";

    std::optional<SignedCopy> signedUninstaller;
    if (o.SignCommand) signedUninstaller.emplace(*o.SignCommand, draft.Files.back());
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
    std::vector<std::string> written;
    {
        std::optional<ProgressBar> bar;
        if (terminal) bar.emplace(err);
        package::writer::ProgressReport report;
        if (bar) report = [&bar](const package::writer::WriteProgress& p) { bar->Show(p); };
        written = package::writer::WritePackageFiles(draft, *o.Output, report);
    }
    if (o.SignCommand) RemoveOnFailure(written, [&] { RunSignCommand(*o.SignCommand, *o.Output); });
    out << "Built " << *o.Output << " from " << *o.Manifest << ": " << draft.Components.size() << " components, "
        << draft.Files.size() << " files besides the start-up files, " << written.size()
        << (written.size() == 1 ? " volume" : " volumes") << (o.SignCommand ? ", signed" : "")
        << (reading.Warnings.empty() ? ""
                                     : ", " + std::to_string(reading.Warnings.size()) +
                                           (reading.Warnings.size() == 1 ? " warning" : " warnings"))
        << ".\n";
    for (const std::string& path : written) out << "  " << path << "\n";
    return 0;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    bool json = false, verify = true;
    std::optional<std::string> path;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") json = true;
        else if (a == "--no-verify") verify = false;
        else if (!a.empty() && a[0] == '-') throw UsageError{"unknown option " + a};
        else if (path) throw UsageError{"dump takes one package; " + a + " is one too many"};
        else path = a;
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

// Drops empty lines, so a blank line between paragraphs vanishes: "Cannot read it.", "" and "Try
// again." become two lines, the second indented by two spaces.
std::string MessageOnLines(const std::string& message) {
    std::string text;
    for (const std::string& line : base::SplitLines(message))
        if (!line.empty()) text += (text.empty() ? "" : "\n  ") + line;
    return text;
}

int RunVpack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal) {
    const std::string command = args.empty() ? "" : args[0];
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            out << Usage;
            return 0;
        }
        if (command == "--version") {
            out << "vpack " << VpackVersion << " (Cobblestow Setup)\n";
            return 0;
        }
        if (command == "build") return Build(args, out, err, errIsTerminal);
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
