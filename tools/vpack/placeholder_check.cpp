/*
 * Judges whether a folder path or registry string will expand when the package is installed, and
 * words the message if not. Folder and Value cut off the leading %...% name and upper-case it;
 * Name looks it up among the fixed folders, then among the three install folders. Folder also
 * rejects relative paths and warns of absolute ones, while Value passes whatever does not look
 * like a name.
 */
#include "tools/vpack/placeholder_check.h"

#include "base/ansi.h"
#include "folders/placeholders.h"

namespace vpack {

namespace {

// Field is a member pointer, so that one loop can test whichever header field belongs to the row.
// Key and Usual only serve the line the message suggests.
struct InstallFolder {
    const char* Name;
    std::string package::HeaderFieldValues::*Field;
    const char* Key;
    const char* Usual;  // where such a folder usually lies
};

// The order of the rows is a rule: Name compares a row's index with installFolders to decide
// whether the folder is defined yet. Name's loops count to 3, so a new row needs them changed too.
const InstallFolder InstallFolders[] = {
    {"%APPFOLDER%", &package::HeaderFieldValues::AppFolder, "app", "%PROGRAMFILES%"},
    {"%APPCOMMONFOLDER%", &package::HeaderFieldValues::AppCommonFolder, "app_common", "%COMMONFILES%"},
    {"%APPMENU%", &package::HeaderFieldValues::AppMenu, "app_menu", "%PROGRAMSMENU%"},
};

constexpr const char* FixedNames =
    "%PROGRAMFILES%, %COMMONFILES%, %STARTMENU%, %PROGRAMSMENU%, %DESKTOP%, %SENDTO%, %STARTUP%, "
    "%MYDOCUMENTS%, %APPDATAROOT%, %WINDOWS%, %SYSTEM%, %SYSTEMDRIVE%";

// "C:\Apps" and "\\server\share" count as absolute; "C:Apps" and "\Apps" do not, as both depend on
// the current drive or folder.
bool IsAbsolute(const std::string& path) {
    bool drive =
        path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\';
    return drive || path.starts_with("\\\\");
}

// A path as a TOML string: quoted, with its backslashes doubled.
std::string Toml(const std::string& path) {
    std::string text = "\"";
    for (char c : path) text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return text + "\"";
}

}  // namespace

// Only a reference to the fields is kept, so they must outlive this object.
PlaceholderCheck::PlaceholderCheck(const package::HeaderFieldValues& fields, bool supportDll)
    : fields_(fields), supportDll_(supportDll) {}

PlaceholderVerdict PlaceholderCheck::Name(const std::string& upper, int installFolders) const {
    // Default SystemFolders are enough, as only whether the name is known matters here, not where
    // the folder lies.
    if (folders::FixedFolder(folders::SystemFolders{}, upper)) return {};
    for (int i = 0; i < 3; ++i) {
        const InstallFolder& f = InstallFolders[i];
        if (upper != f.Name) continue;
        // With installFolders at 1, %APPFOLDER% (index 0) may be named and the other two may not.
        // This stays an error even with a support DLL.
        if (i >= installFolders)
            return {std::string(f.Name) +
                        " is defined after this folder and cannot be used in it; use a system "
                        "folder such as %PROGRAMFILES%",
                    false};
        if (!(fields_.*f.Field).empty()) return {};
        std::string problem =
            std::string(f.Name) + " is used, but [folders] sets no " + f.Key +
            ": the installer would leave it unexpanded; write [folders] " + f.Key + " = " +
            Toml(std::string(f.Usual) + "\\" + (fields_.ProductName.empty() ? "Product" : fields_.ProductName));
        if (supportDll_) return {problem + " (unless the support DLL delivers it)", true};
        return {problem, false};
    }
    std::string problem = "\"" + upper + "\" is no placeholder the installer knows; write one of ";
    // Offers only install folders that have a path; an unset one would just lead to the message
    // above.
    for (int i = 0; i < 3; ++i)
        if (!(fields_.*InstallFolders[i].Field).empty()) problem += std::string(InstallFolders[i].Name) + ", ";
    problem += FixedNames;
    if (supportDll_) return {problem + " (unless the support DLL delivers it)", true};
    return {problem, false};
}

PlaceholderVerdict PlaceholderCheck::Folder(const std::string& path, int installFolders) const {
    if (path.starts_with("%")) {
        size_t close = path.find('%', 1);
        if (close == std::string::npos)
            return {"the placeholder of " + Toml(path) + " has no closing %, as in \"%APPFOLDER%\\\\Bin\"", false};
        PlaceholderVerdict verdict = Name(base::AnsiUpperCase(path.substr(0, close + 1)), installFolders);
        std::string rest = path.substr(close + 1);
        // Tested only when the name itself is fine, so that a path gets one message. "%APPFOLDER%"
        // alone passes; "%APPFOLDER%Bin" does not.
        if (verdict.Problem.empty() && !rest.empty() && rest[0] != '\\')
            return {Toml(path) + " goes on after the placeholder without a \\; write " +
                        Toml(path.substr(0, close + 1) + "\\" + rest),
                    false};
        return verdict;
    }
    if (IsAbsolute(path))
        return {Toml(path) +
                    " is the same fixed folder on every machine; a placeholder such as %PROGRAMFILES% "
                    "follows the customer's system",
                true};
    return {Toml(path) + " is a relative path, which the installer cannot place; write " +
                Toml("%PROGRAMFILES%\\" + path) + " or begin it with another placeholder",
            false};
}

PlaceholderVerdict PlaceholderCheck::Value(const std::string& text) const {
    if (!text.starts_with("%")) return {};
    size_t close = text.find('%', 1);
    // "%1" and other percent signs that open no name are the program's business.
    if (close == std::string::npos || close == 1) return {};
    std::string name = text.substr(0, close + 1);
    // Such characters between the percent signs show ordinary text, as in "%1 /size 50%", and not
    // a folder name.
    if (name.find_first_of(" \\\"") != std::string::npos) return {};
    std::string upper = base::AnsiUpperCase(name);
    PlaceholderVerdict verdict = Name(upper, 3);
    // An unknown name may be meant for the program reading the value; an
    // install folder left unset is a mistake either way.
    bool installFolder = false;
    for (const InstallFolder& f : InstallFolders) installFolder |= upper == f.Name;
    // This also marks a verdict without a problem, so Problem has to be tested before Warning. An
    // unset install folder keeps the severity that Name gave it.
    if (!installFolder) verdict.Warning = true;
    return verdict;
}

}  // namespace vpack
