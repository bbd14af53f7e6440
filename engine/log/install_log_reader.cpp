#include "engine/log/install_log_reader.h"

#include <charconv>

#include "base/day_numbers.h"
#include "base/errors.h"
#include "engine/log/install_log.h"

namespace engine {

namespace {

constexpr const char* SectionEnd = "%%%";
constexpr const char* RecordEnd = "%";

// Reading met the end of the log, or a line that cannot be what it must be.
class LogUnreadable : public base::Exception {
public:
    LogUnreadable() : Exception("EOF") {}
};

class InstallLogParser {
public:
    InstallLogParser(LineSource& lines, InstallLogVisitor& visitor) : lines_(lines), visitor_(visitor) {}

    void ReadHeader(LogReading& reading) {
        std::string version = Line();
        reading.BeginsAsLog = version == FirstLogLine;
        while (version.empty() || version.starts_with(';')) version = Line();
        Integer(version);  // the format version; its value is not otherwise used
        LogRelease release;
        release.ProductTitle = Line();
        int year = Integer(Line());
        int month = Integer(Line());
        int day = Integer(Line());
        std::optional<int32_t> released = base::DayNumberOf(year, month, day);
        if (!released) throw LogUnreadable();
        release.ReleaseDate = *released;
        release.Publisher = Line();
        release.ProductName = Line();
        release.ProductVersion = Line();
        visitor_.Release(release);
        LogUninstallerTexts texts;
        for (std::string& text : texts.Texts) text = Line();
        texts.UninstallCommand = Line();
        visitor_.UninstallerTexts(texts);
    }

    void ReadSections() {
        ReadFolders();
        ReadComponents();
        ReadFiles();
        ReadRegistry();
        ReadFileTypes();
        if (!visitor_.WantsRegistration()) return;
        ReadRegistration();
        // The registration section is the last: a line behind it means the
        // log was changed after the setup wrote it.
        if (lines_.Next()) throw LogUnreadable();
    }

private:
    std::string Line() {
        std::optional<std::string> line = lines_.Next();
        if (!line) throw LogUnreadable();
        return std::move(*line);
    }

    static int32_t Integer(const std::string& text) {
        std::optional<int32_t> number = LogInteger(text);
        if (!number) throw LogUnreadable();
        return *number;
    }

    int32_t Count() {
        int32_t count = Integer(Line());
        if (count < 0) throw LogUnreadable();
        return count;
    }

    void ReadFolders() {
        for (int32_t count = Count(), i = 0; i < count; ++i) {
            std::string name = Line();
            std::string caption = Line();
            std::string path = Line();
            visitor_.Folder(name, caption, path);
        }
    }

    void ReadComponents() {
        for (int32_t count = Count(), i = 0; i < count; ++i) {
            std::string name = Line();
            std::string state = Line();
            visitor_.Component(name, state);
        }
        visitor_.ComponentsEnd();
    }

    void ReadFiles() {
        visitor_.FilesBegin();
        for (std::string line = Line(); line != SectionEnd; line = Line()) visitor_.File(std::move(line));
    }

    void ReadRegistry() {
        visitor_.RegistryBegin();
        for (std::string line = Line(); line != SectionEnd; line = Line()) visitor_.RegistryLine(std::move(line));
    }

    // Each record: the extension, then its four lines, then actions of three
    // lines each up to the line "%". A section end inside a record ends the
    // section.
    void ReadFileTypes() {
        for (std::string extension = Line(); extension != SectionEnd; extension = Line()) {
            LogFileType type;
            type.Extension = std::move(extension);
            type.DescriptionBefore = Line();
            type.Description = Line();
            type.IconBefore = Line();
            type.Icon = Line();
            visitor_.FileType(type);
            if (!ReadActions()) return;
        }
    }

    // False when the section ended inside the record.
    bool ReadActions() {
        for (std::string verb = Line(); verb != RecordEnd; verb = Line()) {
            if (verb == SectionEnd) return false;
            LogAction action;
            action.Verb = std::move(verb);
            action.CommandBefore = Line();
            action.Command = Line();
            visitor_.Action(action);
        }
        return true;
    }

    void ReadRegistration() {
        for (std::string line = Line(); line != SectionEnd; line = Line()) visitor_.Registration(std::move(line));
    }

    LineSource& lines_;
    InstallLogVisitor& visitor_;
};

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

LogReading ReadInstallLog(LineSource& lines, InstallLogVisitor& visitor) {
    InstallLogParser parser(lines, visitor);
    LogReading reading;
    try {
        parser.ReadHeader(reading);
        reading.HeaderRead = true;
    } catch (...) {
        // An unreadable header ends the header; the sections are tried from here.
    }
    try {
        parser.ReadSections();
        reading.SectionsRead = true;
    } catch (...) {
        // A damaged section ends the reading; what was seen stays seen.
    }
    return reading;
}

std::optional<int32_t> LogInteger(std::string_view text) {
    bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    if (plus && text.starts_with('-')) return std::nullopt;
    int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

bool IsFullPath(std::string_view path) {
    if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') return true;
    if (!path.starts_with("\\\\")) return false;
    size_t share = path.find('\\', 2);
    return share != std::string_view::npos && share > 2 && share + 1 < path.size() && path[share + 1] != '\\';
}

}  // namespace engine
