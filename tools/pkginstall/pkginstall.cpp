// pkginstall: a headless installation through the real Win32 layer, for the
// Wine tier. It reads the package as start-up does, answers the error prompts
// and chooses components from its arguments, installs, and prints what it
// did the way `vpack try` does.
//
//   pkginstall PACKAGE [--yes|--no] [--answers yn...] [--select NAME]... [--deselect NAME]...
//
// Exit codes: 0 installed, 1 installed with errors, aborted or unreadable,
// 2 wrong usage.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/ansi.h"
#include "base/errors.h"
#include "base/lines.h"
#include "engine/driver.h"
#include "engine/scripted_answerer.h"
#include "engine/standard_stage_parts.h"
#include "engine/prepared_package.h"
#include "package/text_items.h"
#include "platform/win32/system_library.h"
#include "platform/win32/win32_host.h"
#include "tools/vpack/try_report.h"
#include "tools/vpack/try_restart_operations.h"

namespace {

// Ui is both parse target and live answerer: Parse fills its default and its queued answers, then
// Install hands the same object to the run and to the report.
struct Arguments {
    std::string Package;
    engine::ScriptedAnswerer Ui;
    std::vector<std::string> Select, Deselect;
};

// Nobody can insert a disk here, so a request for another volume throws instead of returning. The
// exception leaves Install and ends the run in main with exit code 1.
class MissingVolumes : public package::VolumePrompt {
public:
    void AskForVolume(int32_t number, const std::string& path) override {
        throw base::Exception("Volume " + std::to_string(number) + " of the package (" + path + ") is missing.");
    }
};

// Returns false for wrong usage: an unknown option, a second package, or no package. Repeated
// --answers add to one queue, in which any letter but y or Y counts as no, so "yNx" queues yes,
// no, no.
bool Parse(const std::vector<std::string>& args, Arguments& a) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A value option in last place has no value, so it falls through to the starts_with("-")
        // test and is refused. A value is taken unseen, even when it begins with a dash.
        bool hasValue = i + 1 < args.size();
        if (arg == "--yes") a.Ui.DefaultAnswer = true;
        else if (arg == "--no") a.Ui.DefaultAnswer = false;
        else if (arg == "--answers" && hasValue)
            for (char c : args[++i]) a.Ui.Answers.push_back(c == 'y' || c == 'Y');
        else if (arg == "--select" && hasValue) a.Select.push_back(args[++i]);
        else if (arg == "--deselect" && hasValue) a.Deselect.push_back(args[++i]);
        else if (arg.starts_with("-") || !a.Package.empty()) return false;
        else a.Package = arg;
    }
    return !a.Package.empty();
}

// Sets every component that matches a name, not just the first. An unknown name throws, and the
// names before it have already been applied by then.
void Choose(engine::PreparedPackage& prepared, const std::vector<std::string>& names, bool selected) {
    for (const std::string& name : names) {
        bool found = false;
        for (package::TComponent& c : prepared.Components) {
            if (!base::AnsiSameText(c.Name, name)) continue;
            c.Selected = selected;
            found = true;
        }
        if (!found) throw base::Exception("The package has no component " + name + ".");
    }
}

// Drops empty lines and indents the later ones under the "pkginstall: " prefix: the lines "a", ""
// and "b" become "a" and then "  b".
std::string OnLines(const std::string& message) {
    std::string text;
    for (const std::string& line : base::SplitLines(message))
        if (!line.empty()) text += (text.empty() ? "" : "\n  ") + line;
    return text;
}

int Install(Arguments& a, std::ostream& out) {
    platform::win32::Win32Host win32;
    platform::Host& host = win32.host();
    MissingVolumes volumes;
    auto prepared = engine::PreparePackage(host.Files, volumes, a.Package, host);
    engine::InstallationState state;
    engine::PreviousInstallationNotice previous = engine::TakeOverPreviousInstallation(*prepared, host, state);
    Choose(*prepared, a.Select, true);
    Choose(*prepared, a.Deselect, false);
    prepared->Refresh();
    out << "pkginstall: " << prepared->Product.ProductTitle << " from " << a.Package << "\n";
    for (const std::string& line : previous.StatusLines) out << "Previous installation: " << line << "\n";
    vpack::PrintComponents(out, prepared->Components);

    engine::InstallationInputs inputs = prepared->Inputs(package::FormatText(
        prepared->Header.Text(package::item::Caption), package::item::Caption, prepared->Product.ProductTitle));
    engine::StandardStageParts parts(host.Shell);
    engine::InstallationResult result = engine::RunInstallation(host, inputs, state, a.Ui, parts.Stages());
    engine::ReleasePackage(*prepared, host.Files);
    std::vector<std::string> operations = vpack::RestartTimeOperations(host, prepared->SystemFolders.WininitPath);
    vpack::PrintTryReport(out, {*prepared, state, a.Ui, result, std::nullopt, operations});
    return result == engine::InstallationResult::Done && !state.ErrorsOccurred ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first, so that the restriction is in place before the host is created and any
    // installation work starts.
    platform::win32::RestrictLibrarySearch();
    Arguments arguments;
    if (!Parse(std::vector<std::string>(argv + 1, argv + argc), arguments)) {
        std::cerr << "Usage: pkginstall PACKAGE [--yes|--no] [--answers yn...] [--select NAME] [--deselect NAME]\n";
        return 2;
    }
    // The report goes out in one piece: a console (or Wine's view of one)
    // may cost a round trip per character written.
    std::ostringstream report;
    int status = 1;
    try {
        status = Install(arguments, report);
    } catch (const std::exception& e) {
        // What was reported before the failure is still shown, and flushed ahead of the error
        // message on the other stream.
        std::cout << report.str() << std::flush;
        std::cerr << "pkginstall: " << OnLines(e.what()) << "\n";
        return 1;
    }
    const std::string text = report.str();
    // setvbuf has to precede the first output on stdout. The extra byte keeps the size above zero
    // and lets the whole text fit, so fwrite only fills the buffer and the exit from main flushes
    // it.
    std::setvbuf(stdout, nullptr, _IOFBF, text.size() + 1);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return status;
}
