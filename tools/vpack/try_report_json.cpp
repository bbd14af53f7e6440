// The JSON form of the report of `vpack try`; apart from the text form,
// which pkginstall.exe shares without a JSON library.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/lines.h"
#include "base/windows_1252.h"
#include "tools/vpack/try_report.h"

namespace vpack {

namespace {

using Json = nlohmann::ordered_json;

// The report's texts are in the ANSI code page, while the JSON library requires UTF-8, so package
// and installation texts have to pass through here.
Json Text(std::string_view ansi) { return base::AnsiToUtf8(ansi); }

Json Texts(const std::vector<std::string>& lines) {
    // Created explicitly as an array, since a default Json is null and an empty list would then
    // print as null instead of [].
    Json list = Json::array();
    for (const std::string& line : lines) list.push_back(Text(line));
    return list;
}

// Unlike the names in the text report, these carry no padding, so that programs can compare them
// directly.
const char* OutcomeWord(engine::FileOutcome outcome) {
    switch (outcome) {
        case engine::FileOutcome::Written: return "written";
        case engine::FileOutcome::Skipped: return "skipped";
        case engine::FileOutcome::Scheduled: return "scheduled";
        case engine::FileOutcome::Failed: return "failed";
    }
    return "";
}

}  // namespace

std::string TryReportJson(const TryReport& report) {
    // The ordered JSON type keeps keys in the order of insertion, so the assignments below fix the
    // order of the output.
    Json j;
    // Assigned without conversion, as are the sandbox, registry and restart paths: these are host
    // paths, not package texts.
    j["Package"] = report.PackagePath;
    j["Product"] = Text(report.Package.Product.ProductTitle);
    j["Sandbox"] = report.SandboxRoot;
    j["PreviousInstallation"] = Texts(report.PreviousInstallation);
    Json components = Json::array();
    for (const package::TComponent& c : report.Package.Components)
        components.push_back(
            {{"Name", Text(c.Name)}, {"Selected", c.Selected}, {"Required", c.Required}, {"Visible", c.Visible}});
    j["Components"] = components;
    Json files = Json::array();
    for (const engine::FileResult& r : report.State.FileResults) {
        // A braced list of pairs that each begin with a string becomes a JSON object. WrittenPath
        // is added only for scheduled files, whose new data wait under another name.
        Json file = {{"Path", Text(r.Path)}, {"Outcome", OutcomeWord(r.Outcome)}};
        if (r.Outcome == engine::FileOutcome::Scheduled) file["WrittenPath"] = Text(r.WrittenPath);
        files.push_back(file);
    }
    j["Files"] = files;
    // The sizes are unsigned; taking the smaller one keeps the difference at zero instead of
    // wrapping should there be more results than listed files.
    j["FilesNotReached"] =
        report.State.FileList.size() - std::min(report.State.FileList.size(), report.State.FileResults.size());
    Json shortcuts = Json::array();
    // The key name depends on the kind of shortcut: "Address" for an internet shortcut, "Target"
    // for one to a file.
    for (const MadeShortcut& s : report.Shortcuts)
        shortcuts.push_back(
            {{"Path", Text(s.Path)}, {s.Internet ? "Address" : "Target", Text(s.Target)}, {"Made", s.Made}});
    j["Shortcuts"] = shortcuts;
    Json boxes = Json::array();
    for (const auto& box : report.Ui.Shown) {
        // The message is split into an array of lines, and empty lines are kept, unlike in the
        // text report.
        Json b = {{"Title", Text(box.Title)}, {"Text", Texts(base::SplitLines(box.Text))}, {"Prompt", box.IsPrompt}};
        if (box.IsPrompt) b["Answer"] = box.Answer ? "yes" : "no";
        boxes.push_back(b);
    }
    j["Messages"] = boxes;
    // null says that the changes are not known, [] that there were none; the next field makes the
    // same distinction.
    j["RegistryValuesWritten"] = report.RegistryChanges ? Texts(*report.RegistryChanges) : Json(nullptr);
    j["ComServers"] = report.ComServers ? Texts(*report.ComServers) : Json(nullptr);
    j["RestartOperations"] = Texts(report.RestartOperations);
    j["InstallLog"] = report.State.LogWritten ? Text(report.State.LogPath) : Json(nullptr);
    j["Result"] = ResultText(report);
    j["RegistryFile"] = report.RegistryFile;
    j["RestartFile"] = report.RestartFile;
    // Indents by two spaces. By default dump throws on a string that is not valid UTF-8, so an
    // unconverted ANSI text could cost the whole report.
    return j.dump(2) + "\n";
}

}  // namespace vpack
