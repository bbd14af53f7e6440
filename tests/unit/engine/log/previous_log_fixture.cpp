/*
 * Builds the two sides that the log reader tests bring together: the lines of an earlier release's
 * log, and the choices of the package now being installed. The two differ on purpose in letter
 * case, paths and entries, so that a test can tell a value taken over from one left alone.
 * MachineFiles supplies the disk against which logged files are checked. The log is read by
 * position, so a line added or removed here shifts the meaning of those after it, and the
 * expectations in the tests must change with it.
 */
#include "tests/unit/engine/log/previous_log_fixture.h"

namespace engine_log_test {

std::vector<std::string> NoticeTexts() {
    std::vector<std::string> texts;
    for (int i = 0; i < 75; ++i) texts.push_back("item " + std::to_string(i));
    // The entry for the found title needs a %s to receive it. The others carry their own index, so
    // an expected "item 53" shows which entry was used.
    texts[51] = "Found %s";
    return texts;
}

std::vector<std::string> ReleaseOneLogLines() {
    // The "3" and "5" ahead of the folders and components are counts and must match the entries
    // that follow, three lines for a folder and two for a component. A leading "*" on a folder
    // path marks it as shared.
    return {"; Cobblestow Installation Log", "; Please do not delete or alter this file.",
            "; It is needed whenever you want to update or uninstall Brindle Works Tallyman 1.0", "; notice one",
            "; notice two", "1", "Brindle Works Tallyman 1.0", "2003", "3", "5", "Brindle Works", "Tallyman", "1.0",
            "u59", "u60", "u61", "u62", "u63", "u64", "",
            // folders
            "3", "%APPFOLDER%", "Application folder", "D:\\Moved\\Tallyman", "%appmenu%", "Menu folder", "",
            "%OLDEXTRA%", "Extra folder", "*C:\\Extra\\",
            // components
            "5", "Program", "S", "Shared", "R", "Docs", "R", "extras", "s", "Gone", "S",
            // files
            ProgramPath, AppPath + "\\old.dat", "relative.txt", UninstallerPath, "%%%",
            // registry
            "HKEY_CURRENT_USER\\Software\\Tallyman\tPath", "HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\tTallyman",
            "%%%",
            // file types
            ".TLY", "Old description", "Tally sheet", "C:\\Old\\old.dll,0", AppPath + "\\icons.dll,3", "open",
            "old.exe %1", "\"" + ProgramPath + "\" \"%1\"", "Edit", "", "\"" + ProgramPath + "\" /e", "%", ".gone", "",
            "Gone type", "", "", "%", "%%%",
            // registration, not read
            AppPath + "\\server.dll", "%%%"};
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its line end too, because the line reader discards text behind the last
    // one.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<std::string> LoggedFullPaths() { return {ProgramPath, AppPath + "\\old.dat", UninstallerPath}; }

namespace {

package::TComponent Component(std::string name, bool visible, bool selected, std::vector<uint8_t> dependencies = {}) {
    package::TComponent c;
    c.Name = std::move(name);
    c.Visible = visible;
    c.Selected = selected;
    c.Dependencies = std::move(dependencies);
    return c;
}

package::TFileTypeAction Action(const std::string& verb) {
    package::TFileTypeAction action;
    action.Verb = verb;
    action.ProgramFile = 0;
    action.Arguments = "\"%1\"";
    return action;
}

}  // namespace

ReleaseTwoChoices MakeReleaseTwoChoices() {
    ReleaseTwoChoices r;
    r.Folders.Add("%APPFOLDER%", {"&Application folder", AppPath, false});
    r.Folders.Add("%APPMENU%", {"Start menu folder", "C:\\Menu\\Tallyman", false});
    // Program depends on entry 1, Shared. Once the log selects Program, Shared is expected to be
    // required though it stays unselected.
    r.Components.push_back(Component("Program", true, false, {1}));
    r.Components.push_back(Component("Shared", false, false));
    r.Components.push_back(Component("Docs", true, true));
    r.Components.push_back(Component("Extras", true, false));
    package::TFileType tly;
    tly.Description = "Tally sheet";
    tly.Extension = ".tly";
    // The keys are lower case while the verb keeps its own spelling, so the log's "open" finds the
    // action spelled "Open".
    tly.Actions = {{"open", Action("Open")}, {"print", Action("print")}};
    package::TFileType txt;
    txt.Register = true;
    txt.Description = "Text";
    txt.Extension = ".txt";
    r.FileTypes = {{".tly -> Tally sheet (open, print)", tly}, {".txt -> Text", txt}};
    return r;
}

test_support::MemoryFileSystem MachineFiles() {
    test_support::MemoryFileSystem files;
    files.Put(ProgramPath, "MZ");
    files.Put(UninstallerPath, "MZ");
    // This file exists so that leaving it out of the old files can only come from its relative
    // name, not from its absence.
    files.Put("relative.txt", "a file in the current folder");
    return files;
}

}  // namespace engine_log_test
