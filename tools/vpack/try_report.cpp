/*
 * Writes the text report of an installation and works out which registry lines it added or
 * changed. PrintTryReport prints the sections in a fixed order, from files to the final result,
 * using small helpers that write to the given stream. PrintComponents stands apart because it is
 * called before the installation runs. RegistryChanges compares two registry exports as text, and
 * ResultText supplies the result wording for the text and JSON reports alike.
 */
#include "tools/vpack/try_report.h"

#include <set>

#include "base/lines.h"

namespace vpack {

namespace {

// The words are padded to the nine letters of "scheduled", so that the paths after them line up.
const char* OutcomeName(engine::FileOutcome outcome) {
    switch (outcome) {
        case engine::FileOutcome::Written: return "written  ";
        case engine::FileOutcome::Skipped: return "skipped  ";
        case engine::FileOutcome::Scheduled: return "scheduled";
        case engine::FileOutcome::Failed: return "failed   ";
    }
    return "";
}

// A message box's text, one paragraph per line.
void PrintBoxText(std::ostream& out, const std::string& text) {
    for (const std::string& line : base::SplitLines(text))
        if (!line.empty()) out << "     " << line << "\n";
}

void PrintFiles(std::ostream& out, const engine::InstallationState& state) {
    out << "Files:\n";
    for (const engine::FileResult& result : state.FileResults) {
        out << "  " << OutcomeName(result.Outcome) << "  " << result.Path;
        if (result.Outcome == engine::FileOutcome::Scheduled)
            out << "\n               (the new data wait in " << result.WrittenPath << " for the restart)";
        out << "\n";
    }
    // The sizes are unsigned, so the comparison also keeps the subtraction from wrapping. With
    // five files listed and three results, it prints "2 more".
    if (state.FileResults.size() < state.FileList.size())
        out << "  not reached: " << state.FileList.size() - state.FileResults.size() << " more\n";
}

void PrintBoxes(std::ostream& out, const engine::ScriptedAnswerer& ui) {
    for (const auto& box : ui.Shown) {
        if (box.IsPrompt) out << "Prompt \"" << box.Title << "\", answered " << (box.Answer ? "yes" : "no") << ":\n";
        else out << "Message \"" << box.Title << "\":\n";
        PrintBoxText(out, box.Text);
    }
}

void PrintShortcuts(std::ostream& out, const std::vector<MadeShortcut>& shortcuts) {
    out << "Shortcuts:" << (shortcuts.empty() ? " none\n" : "\n");
    for (const MadeShortcut& s : shortcuts)
        out << "  " << (s.Made ? "made     " : "not made ") << "  " << s.Path << " -> " << s.Target << "\n";
}

void PrintLines(std::ostream& out, const char* heading, const std::vector<std::string>& lines) {
    out << heading << (lines.empty() ? " none\n" : "\n");
    for (const std::string& line : lines) out << "  " << line << "\n";
}

}  // namespace

std::string ResultText(const TryReport& report) {
    // An abort hides the rest: neither errors nor a needed restart are mentioned with it.
    if (report.Result == engine::InstallationResult::Aborted) return "aborted";
    std::string text = report.State.ErrorsOccurred ? "installed, with errors" : "installed";
    if (report.Package.Finish.FinishFlags & package::finish::RestartWindows) text += "; Windows must be restarted";
    return text;
}

void PrintComponents(std::ostream& out, const std::vector<package::TComponent>& components) {
    out << "Components:" << (components.empty() ? " none\n" : "\n");
    for (const package::TComponent& c : components) {
        // Selected is tested first, so "r" appears only for a required component that is not
        // selected; a component that is both shows "x" and still gets "(required)".
        out << "  [" << (c.Selected ? "x" : c.Required ? "r" : " ") << "] " << c.Name;
        if (c.Required) out << " (required)";
        if (!c.Visible) out << " (not shown)";
        out << "\n";
    }
}

void PrintTryReport(std::ostream& out, const TryReport& report) {
    PrintFiles(out, report.State);
    PrintShortcuts(out, report.Shortcuts);
    PrintBoxes(out, report.Ui);
    // An empty optional means the changes are not known and leaves the section out, while an empty
    // list prints "none".
    if (report.RegistryChanges) PrintLines(out, "Registry values written:", *report.RegistryChanges);
    if (report.ComServers)
        PrintLines(out, "COM servers (recorded; DllRegisterServer runs only on Windows):", *report.ComServers);
    PrintLines(out, "Restart-time operations:", report.RestartOperations);
    out << "Install log: " << (report.State.LogWritten ? report.State.LogPath : "none written") << "\n";
    out << "Result: " << ResultText(report) << "\n";
}

// Compares line by line, with each value line joined to its key's header, because the same value
// line may occur under several keys. If V under [K] goes from "1" to "2", the result is the header
// [K] and then the indented line with "2". Removed keys and values are not reported.
std::vector<std::string> RegistryChanges(const std::string& before, const std::string& after) {
    std::set<std::string> old;
    std::string key;
    for (const std::string& line : base::SplitLines(before)) {
        if (line.starts_with("[")) key = line;
        else if (!line.empty()) old.insert(key + line);
    }
    std::vector<std::string> changes;
    // Headers are kept in a set of their own: a key without values leaves nothing in the first set
    // and would otherwise look new.
    std::set<std::string> oldKeys;
    for (const std::string& line : base::SplitLines(before))
        if (line.starts_with("[")) oldKeys.insert(line);
    std::string header;
    bool headerShown = false;
    for (const std::string& line : base::SplitLines(after)) {
        if (line.starts_with("[")) {
            header = line;
            headerShown = false;
            // A new key is listed even when it has no values.
            if (!oldKeys.count(line)) {
                changes.push_back(line);
                headerShown = true;
            }
        } else if (!line.empty() && !header.empty() && !old.count(header + line)) {
            // An existing key's header is added only at its first changed value, and only once.
            // Lines before the first header, such as the export's opening line, never get here
            // because the header is still empty.
            if (!headerShown) changes.push_back(header);
            headerShown = true;
            changes.push_back("  " + line);
        }
    }
    return changes;
}

}  // namespace vpack
