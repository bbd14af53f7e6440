#include "engine/log/previous_log_reader.h"

#include <initializer_list>
#include <map>
#include <utility>

#include "base/ansi.h"
#include "engine/core/messages.h"

namespace engine {

namespace {

constexpr const char* LineBreak = "\r\n";

class PreviousLogTakeOver : public InstallLogVisitor {
public:
    PreviousLogTakeOver(platform::FileSystem& files, const PreviousLogInputs& inputs, const PackageChoices& choices,
                        PreviousInstallation& into)
        : files_(files), inputs_(inputs), messages_(inputs.Texts), choices_(choices), into_(into) {
        // The indexes must exist before the first record, since the record methods find the
        // package's entries through them.
        IndexComponents();
        IndexFileTypes();
    }

    void Release(const LogRelease& release) override {
        PreviousInstallationNotice& notice = into_.Notice;
        notice.StatusLines.push_back(messages_.Format(item::PreviousFound, release.ProductTitle));
        CompareReleases(release.ReleaseDate, notice);
    }

    // A folder the package lacks is added under its upper-case name with the log's caption, then
    // looked up again to get the stored entry. An empty path leaves that entry's path alone and
    // adds nothing to InstallFolders.
    void Folder(const std::string& rawName, const std::string& caption, const std::string& rawPath) override {
        std::string name = base::AnsiUpperCase(rawName);
        folders::TSpecialFolder* folder = choices_.SpecialFolders.Find(name);
        if (!folder) {
            choices_.SpecialFolders.Add(name, {caption, "", false});
            folder = choices_.SpecialFolders.Find(name);
        }
        std::string path = rawPath;
        if (path.empty()) return;
        // A leading "*" marks a shared folder and is no part of the path: "*C:\Common\" sets
        // Shared and yields "C:\Common".
        if (path.front() == '*') {
            folder->Shared = true;
            path.erase(0, 1);
        }
        if (!path.empty() && path.back() == '\\') path.pop_back();
        into_.InstallFolders.push_back(path);
        folder->Path = path;
    }

    // The state is a set of letters in either case. "S" means selected and installed, "R"
    // installed but not selected, and any other state neither. A component the package no longer
    // has is ignored.
    void Component(const std::string& name, const std::string& rawState) override {
        std::string state = base::AnsiUpperCase(rawState);
        auto found = componentByName_.find(base::AnsiUpperCase(name));
        if (found == componentByName_.end()) return;
        package::TComponent& component = choices_.Components[found->second];
        bool selected = state.find('S') != std::string::npos;
        // An invisible component keeps the selection the package gave it; only PreviouslyInstalled
        // is taken from the log.
        if (component.Visible) component.Selected = selected;
        component.PreviouslyInstalled = selected || state.find('R') != std::string::npos;
    }

    // Runs after the last component record, when no further record can change a selection.
    void ComponentsEnd() override { package::UpdateRequired(choices_.Components); }

    // Creates the list even when the section has no lines, so an empty list differs from a section
    // that was never reached. File relies on it being there.
    void FilesBegin() override { into_.OldFiles.emplace(); }

    void File(std::string path) override {
        if (IsFullPath(path) && files_.FileExists(path)) into_.OldFiles->Add(std::move(path));
    }

    void RegistryBegin() override { into_.RegistryLog.emplace(); }

    void RegistryLine(std::string line) override { into_.RegistryLog->Add(std::move(line)); }

    void FileType(const LogFileType& record) override {
        currentType_ = TakeFileType(record.Extension);
        package::TFileType& type = choices_.FileTypes[currentType_].second;
        type.PreviouslyRegistered = true;
        type.PreviousDescription = record.DescriptionBefore;
        type.PreviousIcon = record.IconBefore;
        type.PreviousLines =
            Joined({record.Extension, record.DescriptionBefore, record.Description, record.IconBefore, record.Icon});
    }

    void Action(const LogAction& record) override {
        package::TFileTypeAction& action = TakeAction(currentType_, record.Verb);
        action.PreviouslyRegistered = true;
        action.PreviousCommand = record.CommandBefore;
        action.PreviousLines = Joined({action.Verb, record.CommandBefore, record.Command});
    }

private:
    void AddStatusLines(PreviousInstallationNotice& notice, std::initializer_list<package::TextItem> items) {
        for (package::TextItem line : items) notice.StatusLines.push_back(messages_.Text(line));
    }

    void CompareReleases(int32_t previous, PreviousInstallationNotice& notice) {
        if (inputs_.ReleaseDate > previous) {
            AddStatusLines(notice, {item::NewerLine1, item::NewerLine2});
            notice.InstallHintSuffix = " " + messages_.Text(item::NewerLine2);
            notice.ComponentsHintSuffix = " " + messages_.Text(item::SameLine3);
        } else if (inputs_.ReleaseDate == previous) {
            AddStatusLines(notice, {item::SameLine1, item::SameLine2, item::SameLine3});
            notice.ComponentsHintSuffix = " " + messages_.Text(item::SameLine3);
            notice.DefaultButton = WelcomeButton::Components;
        } else {
            AddStatusLines(notice, {item::OlderLine1, item::OlderLine2});
            notice.DefaultButton = WelcomeButton::Exit;
        }
    }

    static std::string Joined(std::initializer_list<std::string> lines) {
        std::string joined;
        for (const std::string& line : lines) {
            // Compares addresses, not texts, so only the first element goes without a break. Empty
            // lines are kept: ".x", "" and "D" become ".x", two line breaks and "D".
            if (&line != lines.begin()) joined += LineBreak;
            joined += line;
        }
        return joined;
    }

    // The last component of each name.
    void IndexComponents() {
        for (size_t i = 0; i < choices_.Components.size(); ++i)
            componentByName_[base::AnsiUpperCase(choices_.Components[i].Name)] = i;
    }

    void IndexFileTypes() {
        package::FileTypeList& types = choices_.FileTypes;
        for (size_t i = 0; i < types.size(); ++i) {
            // Assignment lets the last type of an extension win, whereas try_emplace below keeps
            // the first action of a verb within a type.
            typeByExtension_[base::AnsiUpperCase(types[i].second.Extension)] = i;
            const auto& actions = types[i].second.Actions;
            for (size_t k = 0; k < actions.size(); ++k)
                actionByVerb_.try_emplace({i, base::AnsiLowerCase(actions[k].first)}, k);
        }
    }

    // The package's type of that extension (the last one), now offered
    // ticked; or a new type that only the previous installation had.
    size_t TakeFileType(const std::string& extension) {
        std::string key = base::AnsiUpperCase(extension);
        auto found = typeByExtension_.find(key);
        package::FileTypeList& types = choices_.FileTypes;
        if (found != typeByExtension_.end()) {
            types[found->second].second.Register = true;
            return found->second;
        }
        package::TFileType type;
        type.OnlyPrevious = true;
        type.Extension = extension;
        types.emplace_back("", std::move(type));
        // Indexed at once, so that a second record of the same extension updates this entry
        // instead of adding another.
        typeByExtension_[key] = types.size() - 1;
        return types.size() - 1;
    }

    package::TFileTypeAction& TakeAction(size_t typeIndex, const std::string& verb) {
        auto& actions = choices_.FileTypes[typeIndex].second.Actions;
        std::string key = base::AnsiLowerCase(verb);
        // The size of the list is the index a new action will get, so a newly added key must be
        // followed by the append before anything else uses the index.
        auto [found, added] = actionByVerb_.try_emplace({typeIndex, key}, actions.size());
        if (added) {
            package::TFileTypeAction action;
            action.Verb = verb;
            action.OnlyPrevious = true;
            // The list is keyed by the lower-case verb, while Verb keeps the log's spelling.
            actions.emplace_back(key, std::move(action));
        }
        return actions[found->second].second;
    }

    platform::FileSystem& files_;
    const PreviousLogInputs& inputs_;
    const Messages messages_;
    // The const covers the struct only: the lists reached through it are changed.
    const PackageChoices& choices_;
    PreviousInstallation& into_;
    std::map<std::string, size_t, std::less<>> componentByName_;
    std::map<std::string, size_t, std::less<>> typeByExtension_;
    // The type's index is part of the key because different types may have the same verb.
    std::map<std::pair<size_t, std::string>, size_t> actionByVerb_;
    size_t currentType_ = 0;
};

}  // namespace

void ReadPreviousLog(LineSource& lines, platform::FileSystem& files, const PreviousLogInputs& inputs,
                     const PackageChoices& choices, PreviousInstallation& into) {
    PreviousLogTakeOver takeOver(files, inputs, choices, into);
    // The returned LogReading is dropped, so a caller sees damage only by what is absent from the
    // result.
    ReadInstallLog(lines, takeOver);
}

}  // namespace engine
