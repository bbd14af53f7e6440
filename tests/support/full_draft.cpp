/*
 * Fills one draft with texts, fields, window colours, files, folder trees, registry bytes and file
 * types. Small helpers build single nodes, and FullDraft joins folders from the leaves up, because
 * adding one moves it into its parent. Entries and file types refer to files by number, so
 * reordering d.Files means renumbering them.
 */
#include "tests/support/full_draft.h"

#include "base/ansi.h"
#include "tests/support/raw_package.h"

namespace writer_test {

using namespace package;
using package::writer::EncodeEntryBlock;
using namespace std::string_literals;

namespace {

std::unique_ptr<TComponentFolder> Folder(std::string name, const std::vector<Entry>& entries = {}) {
    auto folder = std::make_unique<TComponentFolder>();
    folder->RawName = std::move(name);
    // By now name has been moved from, so the encoder gets the folder's own RawName. An empty list
    // leaves Entries as constructed.
    if (!entries.empty()) folder->Entries = EncodeEntryBlock(entries, folder->RawName);
    return folder;
}

void Add(TComponentFolder& parent, std::unique_ptr<TComponentFolder> child) {
    std::string name = child->RawName;
    parent.Children.emplace_back(std::move(name), std::move(child));
}

TComponent Component(std::string name, bool visible, bool selected, std::vector<uint8_t> deps) {
    TComponent c;
    c.Name = std::move(name);
    c.Visible = visible;
    c.Selected = selected;
    c.Dependencies = std::move(deps);
    c.Description = "Description of " + c.Name + "\r\nwith a second line";
    return c;
}

TFileType FileType(bool reg, std::string description, std::string extension, uint16_t icon, uint8_t index) {
    TFileType t;
    t.Register = reg;
    t.Description = std::move(description);
    t.Extension = std::move(extension);
    t.IconFile = icon;
    t.IconIndex = index;
    return t;
}

void AddAction(TFileType& type, std::string verb, uint16_t program, std::string arguments) {
    TFileTypeAction a;
    a.Verb = std::move(verb);
    a.ProgramFile = program;
    a.Arguments = std::move(arguments);
    // Filed under the lower-case verb while Verb itself keeps its case: "Open" goes under "open".
    type.Actions.emplace_back(base::AnsiLowerCase(a.Verb), std::move(a));
}

TFontRecord Font(std::string name, uint32_t color, uint8_t size, uint8_t style) {
    return {std::move(name), color, size, style};
}

}  // namespace

package::writer::PackageDraft FullDraft(int32_t volumeSize, size_t bigFileSize) {
    package::writer::PackageDraft d;
    d.Bootstrap = std::string(300, 'B');
    d.VolumeSize = volumeSize;
    d.Texts = package::writer::DefaultTexts();
    d.Texts[50] = "Disk %d, please";
    d.Fields = {.Publisher = "Pub",
                .PublisherUrl = "http://pub.example",
                .ProductName = "Prod",
                .ProductUrl = "http://prod.example",
                .ProductVersion = "2.5",
                .ReleaseDate = "45000",
                .ReleaseNote = "Note \xE9",
                .IconFile = "prod.ico",
                .ReadmeFile = "readme.txt",
                .LicenseFile = "license.txt",
                .SupportDll = "support.dll",
                .AppFolder = "%PROGRAMFILES%\\Prod",
                .AppCommonFolder = "%COMMONFILES%\\Pub",
                .AppMenu = "%PROGRAMSMENU%\\Prod",
                .BackgroundImage = "back.bmp",
                .TopCaption = "Top",
                .BottomCaption = "Bottom",
                .IdentityMask = 0x0B};
    d.GradientWindow = true;
    d.BackgroundWindow = true;
    d.Background = {.TopColor = 0x800000,
                    .BottomColor = 0x000080,
                    .TopShadowColor = 0x111111,
                    .BottomShadowColor = 0x222222,
                    .ImageTransparent = true,
                    .TopShadow = true,
                    .BottomShadow = false,
                    .TopFont = Font("Times New Roman", 0xFFFFFF, 36, 3),
                    .BottomFont = Font("Arial", 0x00FF00, 12, 12)};
    // These five data members go with the five file names in Fields and make up start-up files 0
    // to 4, so d.Files begins at 5.
    d.IconData = "icon bytes";
    d.ReadmeData = "read me\r\n";
    d.LicenseData = "";  // named but empty
    d.SupportDllData = "MZ support library";
    d.BackgroundImageData = "BM image";
    d.SupportDllFacts = {0x58A16000, {0x00020003, 0x00010000}};

    // File numbers: start-up files 0 to 4, then 5 app.exe, 6 big.dat, 7 empty.txt, 8 uninstaller.
    d.Files = {{"app.exe", "MZ program", "", 0x58A16001, {0x00000001, 0x00020000}},
               {"big.dat", test_support::NoiseBytes(bigFileSize, 7), "", 0x58A16002, {}},
               {"empty.txt", "", "", 0x58A16003, {}},
               {"uninst.exe", "MZ uninstaller", "", 0x58A16004, {}}};

    // The last argument holds zero-based component positions: Program needs 1, Runtime, and Extras
    // needs 0 and 1. Reordering these three calls would change who needs whom.
    d.Components.push_back(Component("Program", true, true, {1}));
    d.Components.push_back(Component("Runtime", false, false, {}));
    d.Components.push_back(Component("Extras", true, false, {0, 1}));
    TComponentFolder& program = *d.Components[0].Folders;
    // Files 5 and 6 are app.exe and big.dat. The last value of the shortcut and of the URL entry
    // is a file number too, here start-up file 0; elsewhere it is NoFile.
    auto app = Folder("%APPFOLDER%",
                      {FileEntry{0x01, 5}, FileEntry{0x06, 6}, ShortcutEntry{5, "My App", "Starts the app", "/x", 3, 0},
                       UrlEntry{"http://prod.example", "Home", 1, 0}});
    auto help = Folder("Help", {FileEntry{0x00, 1}});
    auto deep = Folder("Deep");
    // Deep has no entries of its own, just this child with file 7, empty.txt. Fill a folder before
    // it is moved, since the move leaves its pointer null.
    Add(*deep, Folder("Deeper", {FileEntry{0x03, 7}}));
    Add(*help, std::move(deep));
    Add(*help, Folder("Empty"));  // a folder without entries
    Add(*app, std::move(help));
    Add(program, std::move(app));
    Add(program, Folder("%APPMENU%", {ShortcutEntry{5, "", "", "", 0, NoFile}}));
    Add(*d.Components[1].Folders, Folder("%SYSTEM%", {FileEntry{0x04, 6}}));
    // The component's root folder already exists, so its block is encoded straight into it, with
    // "root" passed as the name.
    d.Components[2].Folders->Entries = EncodeEntryBlock({UrlEntry{"http://x.example", "X", 0, NoFile}}, "root");

    // The s suffix keeps the zero bytes, where a plain char pointer would end at the first one. A
    // hex escape runs on through hex digits: H, S, P and % end it here, but a name starting with A
    // to F would be swallowed and needs a split literal.
    d.RegistryData = "\x01HKEY_CURRENT_USER\x01Software\0\x02Path\0\x04%APPFOLDER%\0\xFF\xFF"s;
    TFileType withActions = FileType(true, "Prod document", ".prd", 5, 2);
    AddAction(withActions, "Open", 5, "\"%1\"");
    AddAction(withActions, "print", 5, "/p \"%1\"");
    // The list copies withActions, so its actions have to be added before this line. Plain has
    // neither icon file nor actions.
    d.FileTypes = {withActions, FileType(false, "Plain", ".pln", NoFile, 0)};
    d.Finish = {0x87, 5, "/welcome", 6, "/remove", true};
    return d;
}

}  // namespace writer_test
