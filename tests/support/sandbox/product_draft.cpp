/*
 * Builds a small product, the logs its installation should leave, and the two steps that install
 * it in a sandbox machine. A test writes the draft as a package, puts the result of Prepare into
 * InstallRun::Package and then calls Install. The expected logs spell out the draft's names,
 * folders and file order, so a change to ProductDraft has to be carried over to them.
 */
#include "tests/support/sandbox/product_draft.h"

#include "tests/support/raw_package.h"
#include "base/errors.h"

namespace engine_test {

using namespace package;
using package::writer::EncodeEntryBlock;

std::unique_ptr<TComponentFolder> Folder(std::string name, const std::vector<Entry>& entries) {
    auto folder = std::make_unique<TComponentFolder>();
    folder->RawName = std::move(name);
    if (!entries.empty()) folder->Entries = EncodeEntryBlock(entries, folder->RawName);
    return folder;
}

void AddChild(TComponentFolder& parent, std::unique_ptr<TComponentFolder> child) {
    std::string name = child->RawName;
    parent.Children.emplace_back(std::move(name), std::move(child));
}

namespace {

TComponent Component(std::string name, bool visible, bool selected, std::vector<uint8_t> dependencies) {
    TComponent c;
    c.Name = std::move(name);
    c.Visible = visible;
    c.Selected = selected;
    c.Dependencies = std::move(dependencies);
    return c;
}

}  // namespace

package::writer::PackageDraft ProductDraft() {
    package::writer::PackageDraft d;
    d.Texts = package::writer::DefaultTexts();
    d.Fields.Publisher = "Brindle Works";
    d.Fields.PublisherUrl = "http://brindle.example";
    d.Fields.ProductName = "Tallyman";
    d.Fields.ProductVersion = "2.0";
    d.Fields.ReleaseDate = "37685";  // 5 March 2003
    d.Fields.AppFolder = "%PROGRAMFILES%\\Tallyman";
    d.Fields.AppCommonFolder = "%COMMONFILES%\\Brindle";
    d.Fields.AppMenu = "%PROGRAMSMENU%\\Tallyman";

    // The order has to match the constants in namespace file, from tally.exe as 0 to uninst.exe as
    // 5. No start-up files are named, so numbering begins at 0. The version pair has its low half
    // first: 0x00000003 and 0x00020000 make 2.0.0.3.
    d.Files = {{"tally.exe", "MZ the program, release 2", "", PackageDate, {0x00000003, 0x00020000}},
               {"manual.HLP", "help text", "", PackageDate, {}},
               {"data.bin", test_support::NoiseBytes(200 * 1024, 3), "", PackageDate, {}},
               {"brindle.dll", "MZ shared library", "", PackageDate, {}},
               {"sample.txt", "a sample", "", PackageDate, {}},
               {"uninst.exe", "MZ the uninstaller", "", PackageDate, {}}};

    d.Components.push_back(Component("Program", true, true, {1}));
    d.Components.push_back(Component("Shared", false, false, {}));
    d.Components.push_back(Component("Extras", true, false, {}));
    auto app = Folder("%APPFOLDER%", {FileEntry{0x01, file::Program}});
    AddChild(*app, Folder("Help", {FileEntry{0x00, file::Manual}}));
    AddChild(*app, Folder("Data", {FileEntry{0x00, file::Data}}));
    AddChild(*d.Components[0].Folders, std::move(app));
    AddChild(*d.Components[0].Folders,
             Folder("%APPMENU%", {ShortcutEntry{file::Program, "Tallyman", "Counts things", "", 0, NoFile},
                                  UrlEntry{"http://brindle.example", "Brindle on the web", 0, NoFile}}));
    // 0x05 is mode 1 plus 0x04, the bit that asks for registration.
    AddChild(*d.Components[1].Folders, Folder("%APPCOMMONFOLDER%", {FileEntry{0x05, file::Library}}));
    // Extras is not selected, so sample.txt is absent from the expected logs, although its folder
    // is the one Program uses.
    AddChild(*d.Components[2].Folders, Folder("%APPFOLDER%", {FileEntry{0x02, file::Sample}}));
    d.Finish.FinishFlags = 0x80;
    d.Finish.UninstallShortcut = true;
    return d;
}

std::vector<std::string> ExpectedProductLog() {
    const auto& texts = package::writer::DefaultTexts();
    // After the blank line come two counts of 3: folders with three lines apiece (variable,
    // caption, path), then components with two (name, state). Shared has "R" although the draft
    // leaves it unselected, because Program needs it; Extras has an empty state.
    return {
        "; Cobblestow Installation Log",
        "; Please do not delete or alter this file.",
        "; It is needed whenever you want to update or uninstall Brindle Works Tallyman 2.0",
        "; Written by Cobblestow Setup, the installer runtime of this product.",
        "; The uninstaller and the next setup of the product read it back.",
        "1",
        "Brindle Works Tallyman 2.0",
        "2003",
        "3",
        "5",
        "Brindle Works",
        "Tallyman",
        "2.0",
        texts[59],
        texts[60],
        texts[61],
        texts[62],
        texts[63],
        texts[64],
        "",
        "3",
        "%APPFOLDER%",
        texts[31],
        AppFolder,
        "%APPCOMMONFOLDER%",
        texts[32],
        std::string("*") + CommonFolder,
        "%APPMENU%",
        texts[33],
        MenuFolder,
        "3",
        "Program",
        "S",
        "Shared",
        "R",
        "Extras",
        "",
        "C:\\Windows\\UnVantle.exe",
        std::string(AppFolder) + "\\tally.exe",
        std::string(AppFolder) + "\\Help\\manual.HLP",
        std::string(AppFolder) + "\\Help\\manual.gid",
        std::string(AppFolder) + "\\Data\\data.bin",
        std::string(CommonFolder) + "\\brindle.dll",
        "%%%",
        "%%%",
        "%%%",
        "%%%",
    };
}

std::vector<std::string> ExpectedCompleteProductLog() {
    std::vector<std::string> log = ExpectedProductLog();
    // The last four lines are section ends, and the first of them closes the files section, so
    // inserting there appends the links to that section. insert invalidates the old iterator,
    // hence the reassignment.
    auto filesEnd = log.end() - 4;
    filesEnd = log.insert(filesEnd, {std::string(MenuFolder) + "\\Tallyman.lnk",
                                     std::string(MenuFolder) + "\\Uninstall Brindle Works Tallyman 2.0.lnk",
                                     std::string(MenuFolder) + "\\Brindle on the web.url"});
    // filesEnd now points at the first of three links: +3 is the end of the files section and +4
    // the end of the registry section, before which these lines go. Another link would make it +5.
    log.insert(
        filesEnd + 4,
        {"HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\tTallyman",
         "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallyman\tDisplayName",
         "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallyman\tUninstallString"});
    return log;
}

namespace {

// Raises at once: the volumes are there.
class NoPrompt : public package::VolumePrompt {
public:
    void AskForVolume(int32_t number, const std::string& path) override {
        throw base::Exception("volume " + std::to_string(number) + " (" + path + ") is missing");
    }
};

}  // namespace

std::unique_ptr<engine::PreparedPackage> Prepare(SandboxMachine& machine, const std::string& path,
                                                 package::VolumePrompt* prompt) {
    // Static, so a reference kept beyond this call stays valid; it has no state that calls could
    // share.
    static NoPrompt never;
    return engine::PreparePackage(machine.Host().Files, prompt ? *prompt : never, path, machine.Host());
}

// run.Package must be set first, as it is dereferenced here. If the run throws, Result keeps its
// earlier value, Aborted in a new InstallRun.
void Install(SandboxMachine& machine, InstallRun& run, const engine::StageParts& later) {
    engine::InstallationInputs inputs = run.Package->Inputs(WindowCaption);
    run.Result = engine::RunInstallation(machine.Host(), inputs, run.State, run.Ui, later);
}

}  // namespace engine_test
