// Reading an install log in the format the install log's writer produces,
// record by record, for whoever wants its content: the next installation of
// the product takes the choices over, the uninstaller removes what it lists.
// A reader sees a record (a folder, a component, a file type's five lines, an
// action's three) only when it was read whole. The header is read under one
// guard and the sections under another: a damaged header ends the header and
// the sections are tried from where reading stopped; a damaged section ends
// the reading, and what was seen before it stays seen.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log/line_reader.h"
#include "package/text_items.h"

namespace engine {

// The header's release: what follows the comments and the format version.
struct LogRelease {
    std::string ProductTitle;
    int32_t ReleaseDate = 0;  // a day number
    std::string Publisher;
    std::string ProductName;
    std::string ProductVersion;
};

// The one of package::UninstallerTexts that a call names; any other item
// does not compile.
struct UninstallerText {
    size_t Index;

    consteval UninstallerText(package::TextItem item) : Index(IndexOf(item)) {}  // implicit: named at the call

private:
    static void NotAnUninstallerText();  // not constexpr: reaching it is the error
    static consteval size_t IndexOf(package::TextItem item) {
        for (size_t i = 0; i < package::UninstallerTexts.size(); ++i)
            if (package::UninstallerTexts[i].Number == item.Number) return i;
        NotAnUninstallerText();
        return 0;
    }
};

// The rest of the header: the texts for the uninstaller, unformatted, then
// the publisher's uninstall command.
struct LogUninstallerTexts {
    std::array<std::string, package::UninstallerTexts.size()> Texts;
    std::string UninstallCommand;

    const std::string& Text(UninstallerText text) const { return Texts[text.Index]; }
};

struct LogFileType {
    std::string Extension;
    std::string DescriptionBefore;  // the class key's default value before the first association
    std::string Description;        // the one written
    std::string IconBefore;
    std::string Icon;
};

struct LogAction {
    std::string Verb;
    std::string CommandBefore;
    std::string Command;
};

// What a reader of the log is told, in the order of the file. Every
// operation does nothing unless the reader wants it.
class InstallLogVisitor {
public:
    virtual ~InstallLogVisitor() = default;
    virtual void Release(const LogRelease&) {}
    virtual void UninstallerTexts(const LogUninstallerTexts&) {}
    virtual void Folder(const std::string& name, const std::string& caption, const std::string& path) {}
    virtual void Component(const std::string& name, const std::string& state) {}
    virtual void ComponentsEnd() {}
    virtual void FilesBegin() {}
    // Paths and lines come by value, for the visitors that keep them.
    // NOLINTBEGIN(performance-unnecessary-value-param)
    virtual void File(std::string path) {}
    virtual void RegistryBegin() {}
    virtual void RegistryLine(std::string line) {}
    virtual void FileType(const LogFileType&) {}
    // An action of the file type seen last.
    virtual void Action(const LogAction&) {}
    // Whether the registration section is read at all.
    virtual bool WantsRegistration() const { return false; }
    virtual void Registration(std::string path) {}
    // NOLINTEND(performance-unnecessary-value-param)
};

struct LogReading {
    bool BeginsAsLog = false;   // the first line is FirstLogLine (install_log.h)
    bool HeaderRead = false;    // every header line was read and sound
    bool SectionsRead = false;  // every section reached its end line, and nothing follows the last
};

// Never raises.
LogReading ReadInstallLog(LineSource& lines, InstallLogVisitor& visitor);

// A decimal integer as the log writes one (an optional sign, then digits),
// within 32 bits.
std::optional<int32_t> LogInteger(std::string_view text);

// "X:\..." or "\\server\share\...".
bool IsFullPath(std::string_view path);

}  // namespace engine
