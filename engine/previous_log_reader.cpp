/*
 * Reads an install log line by line and lays its contents over the package's choices.
 * ReadPreviousLog drives one reader through the header, which yields the notice, and then through
 * the sections in their fixed order: folders, components, files, registry lines, file types. The
 * position in the log is shared, so lines without a use must still be consumed. A line that is
 * missing or malformed raises LogUnreadable, which ends the current part and keeps what was stored
 * before.
 */
#include "engine/previous_log_reader.h"

#include <charconv>
#include <initializer_list>
#include <map>
#include <utility>

#include "base/ansi.h"
#include "base/errors.h"
#include "engine/messages.h"

namespace engine {

namespace {

// Ends the files, registry and file type sections; the folders and components sections start with
// a count instead.
constexpr const char* SectionEnd = "%%%";
constexpr const char* RecordEnd = "%";
constexpr const char* LineBreak = "\r\n";

namespace notice {
// Item numbers in the package's text table. Found is formatted with the previous title;
// CompareReleases picks among the others.
inline constexpr int Found = 51;
inline constexpr int Newer1 = 52, Newer2 = 53;
inline constexpr int Same1 = 54, Same2 = 55, Same3 = 56;
inline constexpr int Older1 = 57, Older2 = 58;
}  // namespace notice

// Reading met the end of the log, or a line that cannot be what it must be.
class LogUnreadable : public base::Exception {
public:
    LogUnreadable() : Exception("EOF") {}
};

// For one pass only: ReadHeader first, then ReadSections. The objects given to the constructor are
// held by reference and must outlive the reader.
class PreviousLogReader {
public:
    PreviousLogReader(LineSource& lines, platform::FileSystem& files, const PreviousLogInputs& inputs,
                      const PackageChoices& choices, PreviousInstallation& into)
        : lines_(lines), files_(files), inputs_(inputs), messages_(inputs.Texts), choices_(choices), into_(into) {}

    void ReadHeader() {
        std::string version;
        do version = Line();
        while (version.empty() || version.starts_with(';'));
        // A first line that is not a number ends the header here, before anything is added to the
        // notice.
        Integer(version);  // the format version; its value is not otherwise used
        std::string title = Line();
        int year = Integer(Line());
        int month = Integer(Line());
        int day = Integer(Line());
        std::optional<int32_t> released = DayNumberOf(year, month, day);
        // A date such as 31 April also leaves the notice empty, as no status line has been added
        // yet.
        if (!released) throw LogUnreadable();
        Skip(3);  // publisher, product name, version
        PreviousInstallationNotice& notice = into_.Notice;
        notice.StatusLines.push_back(messages_.Format(notice::Found, title));
        CompareReleases(*released, notice);
        Skip(7);  // the six texts for the uninstaller and the uninstall command
    }

    void ReadSections() {
        ReadFolders();
        ReadComponents();
        package::UpdateRequired(choices_.Components);
        ReadFiles();
        ReadRegistry();
        ReadFileTypes();
    }

private:
    std::string Line() {
        std::optional<std::string> line = lines_.Next();
        // The end of the log leaves the loops below by this exception, so none of them tests for
        // it.
        if (!line) throw LogUnreadable();
        return std::move(*line);
    }

    void Skip(int count) {
        for (int i = 0; i < count; ++i) Line();
    }

    static int32_t Integer(const std::string& text) {
        std::optional<int32_t> number = LogInteger(text);
        if (!number) throw LogUnreadable();
        return *number;
    }

    // A negative count is refused. One larger than the log can fill ends through Line's exception,
    // after the complete entries were taken over.
    int32_t Count() {
        int32_t count = Integer(Line());
        if (count < 0) throw LogUnreadable();
        return count;
    }

    void AddStatusLines(PreviousInstallationNotice& notice, std::initializer_list<int> items) {
        for (int item : items) notice.StatusLines.push_back(messages_.Text(item));
    }

    // Both dates are day numbers, so 36526 against 36525 is newer by one day. A newer package
    // keeps Install as the default button, an equal one offers Components, and an older one Exit.
    void CompareReleases(int32_t previous, PreviousInstallationNotice& notice) {
        if (inputs_.ReleaseDate > previous) {
            AddStatusLines(notice, {notice::Newer1, notice::Newer2});
            notice.InstallHintSuffix = " " + messages_.Text(notice::Newer2);
            notice.ComponentsHintSuffix = " " + messages_.Text(notice::Same3);
        } else if (inputs_.ReleaseDate == previous) {
            AddStatusLines(notice, {notice::Same1, notice::Same2, notice::Same3});
            notice.ComponentsHintSuffix = " " + messages_.Text(notice::Same3);
            notice.DefaultButton = WelcomeButton::Components;
        } else {
            AddStatusLines(notice, {notice::Older1, notice::Older2});
            notice.DefaultButton = WelcomeButton::Exit;
        }
    }

    void ReadFolders() {
        for (int32_t count = Count(), i = 0; i < count; ++i) {
            std::string name = base::AnsiUpperCase(Line());
            std::string caption = Line();
            std::string path = Line();
            folders::TSpecialFolder* folder = choices_.SpecialFolders.Find(name);
            if (!folder) {
                choices_.SpecialFolders.Add(name, {caption, "", false});
                // The new entry is looked up again because the first search gave no pointer to
                // write through.
                folder = choices_.SpecialFolders.Find(name);
            }
            // An empty path leaves the folder's path as it was and adds nothing to InstallFolders.
            if (path.empty()) continue;
            // "*C:\Common\" marks the folder as shared and stores "C:\Common". Without the "*",
            // Shared keeps its value.
            if (path.front() == '*') {
                folder->Shared = true;
                path.erase(0, 1);
            }
            // A line of just "*" is empty by now, and back() must not be called on an empty
            // string.
            if (!path.empty() && path.back() == '\\') path.pop_back();
            into_.InstallFolders.push_back(path);
            folder->Path = path;
        }
    }

    void ReadComponents() {
        // When component names differ only in case, the later index overwrites the earlier, so the
        // last one receives the logged state.
        std::map<std::string, size_t, std::less<>> lastByName;
        for (size_t i = 0; i < choices_.Components.size(); ++i)
            lastByName[base::AnsiUpperCase(choices_.Components[i].Name)] = i;
        for (int32_t count = Count(), i = 0; i < count; ++i) {
            std::string name = Line();
            std::string state = base::AnsiUpperCase(Line());
            auto found = lastByName.find(base::AnsiUpperCase(name));
            // Both lines of the entry are already read, so skipping a component that the package
            // lacks keeps the position right.
            if (found == lastByName.end()) continue;
            package::TComponent& component = choices_.Components[found->second];
            bool selected = state.find('S') != std::string::npos;
            // A state of "r" clears Selected but sets PreviouslyInstalled; one with "S" sets both.
            // A component that is not visible keeps its own selection.
            if (component.Visible) component.Selected = selected;
            component.PreviouslyInstalled = selected || state.find('R') != std::string::npos;
        }
    }

    void ReadFiles() {
        // Made before the first line is read, so an empty set means a section without usable
        // files, while no set means that it was never reached.
        PathSet& oldFiles = into_.OldFiles.emplace();
        for (std::string line = Line(); line != SectionEnd; line = Line())
            if (IsFullPath(line) && files_.FileExists(line)) oldFiles.Add(std::move(line));
    }

    void ReadRegistry() {
        PathSet& registryLog = into_.RegistryLog.emplace();
        for (std::string line = Line(); line != SectionEnd; line = Line()) registryLog.Add(std::move(line));
    }

    // Each record: the extension, then its four lines, then actions of three
    // lines each up to the line "%".
    void ReadFileTypes() {
        // Must run before the first record, since TakeFileType and TakeAction search these
        // indexes.
        IndexFileTypes();
        for (std::string extension = Line(); extension != SectionEnd; extension = Line()) {
            std::string descriptionBefore = Line(), description = Line();
            std::string iconBefore = Line(), icon = Line();
            // An index is kept because TakeFileType may append to the list and so move its
            // elements. The reference taken next holds for this record, during which only the
            // type's actions grow.
            size_t index = TakeFileType(extension);
            package::TFileType& type = choices_.FileTypes[index].second;
            type.PreviouslyRegistered = true;
            type.PreviousDescription = descriptionBefore;
            type.PreviousIcon = iconBefore;
            type.PreviousLines = Joined({extension, descriptionBefore, description, iconBefore, icon});
            // The end mark was consumed inside the record; reading on would run past the section.
            if (!ReadActions(index)) return;
        }
    }

    // False when the section ended inside the record.
    bool ReadActions(size_t typeIndex) {
        for (std::string verb = Line(); verb != RecordEnd; verb = Line()) {
            if (verb == SectionEnd) return false;
            // The declarators are evaluated from left to right, so the earlier command is read
            // first, as the log has it.
            std::string commandBefore = Line(), command = Line();
            package::TFileTypeAction& action = TakeAction(typeIndex, verb);
            action.PreviouslyRegistered = true;
            action.PreviousCommand = commandBefore;
            action.PreviousLines = Joined({action.Verb, commandBefore, command});
        }
        return true;
    }

    static std::string Joined(std::initializer_list<std::string> lines) {
        std::string joined;
        for (const std::string& line : lines) {
            // Compares addresses, not texts, so an empty or repeated line still gets its line
            // break. Three lines give two breaks and none at the end.
            if (&line != lines.begin()) joined += LineBreak;
            joined += line;
        }
        return joined;
    }

    // Of equal extensions the last is indexed, but of equal verbs within one type the first, as
    // try_emplace leaves an existing entry alone.
    void IndexFileTypes() {
        package::FileTypeList& types = choices_.FileTypes;
        for (size_t i = 0; i < types.size(); ++i) {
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
        // The empty first member goes with a type that is not in the package. Indexing it lets a
        // second record for the same extension find it again.
        types.emplace_back("", std::move(type));
        typeByExtension_[key] = types.size() - 1;
        return types.size() - 1;
    }

    package::TFileTypeAction& TakeAction(size_t typeIndex, const std::string& verb) {
        auto& actions = choices_.FileTypes[typeIndex].second.Actions;
        std::string key = base::AnsiLowerCase(verb);
        // actions.size() is the index a new action will get; for a known verb it is ignored. The
        // type's index is part of the key, so "open" of two types stays apart.
        auto [found, added] = actionByVerb_.try_emplace({typeIndex, key}, actions.size());
        if (added) {
            package::TFileTypeAction action;
            action.Verb = verb;
            action.OnlyPrevious = true;
            actions.emplace_back(key, std::move(action));
        }
        return actions[found->second].second;
    }

    LineSource& lines_;
    platform::FileSystem& files_;
    const PreviousLogInputs& inputs_;
    const Messages messages_;
    const PackageChoices& choices_;
    PreviousInstallation& into_;
    // Both maps hold positions, not pointers, which stay right while the lists grow at their ends.
    std::map<std::string, size_t, std::less<>> typeByExtension_;
    std::map<std::pair<size_t, std::string>, size_t> actionByVerb_;
};

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes the table; DayNumberOf tests that first.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

std::optional<int32_t> LogInteger(std::string_view text) {
    bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    // from_chars takes a "-" but no "+", so the plus is removed by hand; without this test "+-5"
    // would be read as -5.
    if (plus && text.starts_with('-')) return std::nullopt;
    int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "", " 5" and "12a" give nothing, nor does a number beyond 32
    // bits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Days since 1 March of year 0 of the proleptic Gregorian calendar, counted
// in 400-year eras (the usual days-from-civil computation).
std::optional<int32_t> DayNumberOf(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    // Years begin in March, which puts the leap day last. For 1 January 2000, y is 1999, era 4,
    // yearOfEra 399, monthIndex 10, dayOfYear 306 and dayOfEra 146037; the result is 36526.
    int64_t y = month <= 2 ? year - 1 : year;
    int64_t era = y / 400;
    int64_t yearOfEra = y - era * 400;
    int64_t monthIndex = month > 2 ? month - 3 : month + 9;  // 0 = March
    int64_t dayOfYear = (153 * monthIndex + 2) / 5 + day - 1;
    int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 30 December 1899 is day 693899 after 1 March of year 0.
    return static_cast<int32_t>(era * 146097 + dayOfEra - 693899);
}

bool IsFullPath(std::string_view path) {
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') return true;
    if (!path.starts_with("\\\\")) return false;
    // The server name must not be empty, and a share name must begin after it: "\\srv\x" passes,
    // "\\srv\" and "\\srv" do not.
    size_t share = path.find('\\', 2);
    return share != std::string_view::npos && share > 2 && share + 1 < path.size() && path[share + 1] != '\\';
}

void ReadPreviousLog(LineSource& lines, platform::FileSystem& files, const PreviousLogInputs& inputs,
                     const PackageChoices& choices, PreviousInstallation& into) {
    // One reader serves both parts, so the sections are read from the line where the header
    // reading stopped.
    PreviousLogReader reader(lines, files, inputs, choices, into);
    try {
        reader.ReadHeader();
    } catch (...) {
        // An unreadable header leaves the notice as far as it came.
    }
    try {
        reader.ReadSections();
    } catch (...) {
        // A damaged section ends the reading; what was taken over stays.
    }
}

}  // namespace engine
