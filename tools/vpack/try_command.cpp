/*
 * Runs a package's installation inside a sandbox and reports what happened. RunTry parses the
 * arguments and maps failures to exit codes; Install does the work in a fixed order: registry
 * snapshot, package preparation, take-over of a previous installation, component selection, the
 * installation itself, then saving the sandbox and building the report. One InstallationState
 * passes through take-over, installation and report. The report refers to the prepared package,
 * the state and the scripted answers, so these must live until it is printed.
 */
#include "tools/vpack/try_command.h"

#include <sstream>

#include "base/ansi.h"
#include "base/errors.h"
#include "engine/driver.h"
#include "engine/scripted_answerer.h"
#include "engine/standard_stage_parts.h"
#include "engine/prepared_package.h"
#include "package/text_items.h"
#include "platform/sandbox/regedit_text.h"
#include "tools/vpack/commands.h"
#include "tools/vpack/host_files.h"
#include "tools/vpack/try_report.h"
#include "tools/vpack/try_sandbox.h"

namespace vpack {

namespace {

constexpr int ExitDone = 0, ExitTrouble = 1;  // wrong usage: ExitUsage, as every command

// A volume that is not there is not waited for: the user gives up at once.
class MissingVolumes : public package::VolumePrompt {
public:
    void AskForVolume(int32_t number, const std::string& path) override {
        throw base::Exception("Volume " + std::to_string(number) + " of the package (" + path + ") is missing.");
    }
};

void ApplySelection(engine::PreparedPackage& prepared, const TryOptions& options) {
    auto find = [&](const std::string& name) -> package::TComponent& {
        // The first component whose name matches wins; AnsiSameText ignores case. A name without a
        // match counts as wrong usage, so it ends with the usage text and ExitUsage.
        for (package::TComponent& c : prepared.Components)
            if (base::AnsiSameText(c.Name, name)) return c;
        throw TryUsageError("the package has no component " + name);
    };
    // Selections are applied before deselections, whatever their order on the command line, so a
    // name given to both options ends up deselected.
    for (const std::string& name : options.Select) find(name).Selected = true;
    for (const std::string& name : options.Deselect) find(name).Selected = false;
    // Called once after all the changes, so that the package is refreshed from the final
    // selection.
    prepared.Refresh();
}

std::string Caption(const engine::PreparedPackage& prepared) {
    const std::vector<std::string>& texts = prepared.Header.Texts;
    try {
        // A package without texts gets a plain title. If formatting throws, the unformatted
        // caption is used, so that a bad caption alone does not stop the run.
        return texts.empty() ? "Setup"
                             : package::FormatText(texts[package::item::Caption], package::item::Caption,
                                                   prepared.Product.ProductTitle);
    } catch (const std::exception&) {
        return texts[package::item::Caption];
    }
}

// What the sandbox found of each COM server the installation registered.
std::vector<std::string> ComServerLines(const platform::sandbox::SandboxShell& shell) {
    std::vector<std::string> lines;
    for (const auto& server : shell.Servers()) {
        const platform::ServerRegistration& r = server.Registration;
        switch (r.Outcome) {
            case platform::ServerOutcome::Registered: lines.push_back(server.Path + ": recorded"); break;
            case platform::ServerOutcome::NoEntryPoint:
                lines.push_back(server.Path + ": not registered, it exports no DllRegisterServer");
                break;
            case platform::ServerOutcome::NotLoaded:
                lines.push_back(server.Path + ": not registered, it cannot be loaded: " + r.Detail);
                break;
            default: lines.push_back(server.Path + ": not registered");
        }
    }
    return lines;
}

// The installation's shortcuts, each with whether the sandbox holds its file.
std::vector<MadeShortcut> MadeShortcuts(const engine::PreparedPackage& prepared, const engine::InstallationState& state,
                                        platform::Host& host) {
    std::vector<MadeShortcut> made;
    for (const engine::ShortcutRecord& s : state.ShortcutList) {
        std::string path = engine::ShortcutFilePath(s);
        // Target is an index into the package's files. With three files, 0 to 2 give a name and 3
        // gives "?", so a bad index still yields a report line.
        std::string target = s.Target < prepared.Files.Count() ? prepared.Files.FileNameOf(s.Target) : "?";
        made.push_back({path, target, false, host.Files.FileExists(path)});
    }
    for (const engine::UrlRecord& u : state.UrlList)
        made.push_back({u.Path, u.URL, true, host.Files.FileExists(u.Path)});
    return made;
}

int Install(const TryOptions& options, std::ostream& printed) {
    // JSON is printed at the end, in one piece; the text report as it goes.
    std::ostringstream unused;
    // In JSON mode the progress text goes into a stream that is never read, as any extra line in
    // the output would make it invalid JSON.
    std::ostream& out = options.Json ? unused : printed;
    TrySandbox sandbox(options);
    platform::Host& host = sandbox.Host();
    // Taken before the package is prepared, so that whatever changes the registry from here on
    // shows up in the comparison with the later export.
    std::string registryBefore = platform::sandbox::ExportRegedit(sandbox.Sandbox().Registry());

    HostFileSystem packageFiles;
    MissingVolumes volumes;
    std::unique_ptr<engine::PreparedPackage> prepared =
        engine::PreparePackage(packageFiles, volumes, options.Package, host);
    engine::InstallationState state;
    engine::PreviousInstallationNotice previous = engine::TakeOverPreviousInstallation(*prepared, host, state);
    // Runs after the take-over and before the components are listed, so the list shows the
    // selection with the options applied.
    ApplySelection(*prepared, options);
    out << "vpack try: " << prepared->Product.ProductTitle << " from " << options.Package << " into "
        << sandbox.Root().string() << " (C: is " << (sandbox.Root() / "c").string() << ")\n";
    for (const std::string& line : previous.StatusLines) out << "Previous installation: " << line << "\n";
    PrintComponents(out, prepared->Components);

    engine::ScriptedAnswerer ui;
    // The scripted answers stand in for the user: the listed ones first, then the default answer
    // for later prompts.
    ui.Answers = options.Answers;
    ui.DefaultAnswer = options.DefaultAnswer;
    engine::InstallationInputs inputs = prepared->Inputs(Caption(*prepared));
    engine::StandardStageParts parts(host.Shell);
    // The files are held only around RunInstallation; they are released before the package is
    // released and the sandbox saved.
    sandbox.HoldFiles(options.Hold);
    engine::InstallationResult result = engine::RunInstallation(host, inputs, state, ui, parts.Stages());
    sandbox.ReleaseFiles();
    engine::ReleasePackage(*prepared, host.Files);

    std::vector<std::string> operations = sandbox.Save();
    // Exported the same way as the first snapshot, because RegistryChanges compares the two texts
    // line by line.
    std::string registryAfter = platform::sandbox::ExportRegedit(sandbox.Sandbox().Registry());
    // The initializers follow the order of TryReport's fields; several neighbours are plain
    // strings, so a swapped pair would still compile.
    TryReport report{*prepared,
                     state,
                     ui,
                     result,
                     RegistryChanges(registryBefore, registryAfter),
                     operations,
                     ComServerLines(sandbox.Sandbox().Shell()),
                     MadeShortcuts(*prepared, state, host),
                     options.Package,
                     sandbox.Root().string(),
                     sandbox.RegistryFile().string(),
                     sandbox.RestartFile().string(),
                     previous.StatusLines};
    if (options.Json) {
        printed << TryReportJson(report);
    } else {
        PrintTryReport(out, report);
        out << "Left for inspection: " << (sandbox.Root() / "c").string() << ", " << sandbox.RegistryFile().string()
            << ", " << sandbox.RestartFile().string() << "\n";
    }
    // An installation can run to its end and still have recorded errors: Done with ErrorsOccurred
    // set gives ExitTrouble.
    bool clean = result == engine::InstallationResult::Done && !state.ErrorsOccurred;
    return clean ? ExitDone : ExitTrouble;
}

}  // namespace

int RunTry(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        // Help is recognised only as the sole argument after "try". With anything beside it,
        // "--help" reaches ParseTryOptions and is refused as an unknown option.
        if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
            out << TryUsage;
            return ExitDone;
        }
        return Install(ParseTryOptions(args), out);
    } catch (const TryUsageError& e) {
        // This handler has to stand before the one for std::exception, which is a base of
        // TryUsageError and would otherwise take usage errors too. Unknown component names also
        // arrive here, by which time the sandbox has already been set up.
        err << "vpack try: " << e.what() << "\n\n" << TryUsage;
        return ExitUsage;
    } catch (const std::exception& e) {
        err << "vpack try: " << MessageOnLines(e.what()) << "\n";
        return ExitTrouble;
    }
}

}  // namespace vpack
