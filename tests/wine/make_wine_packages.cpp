// Makes the packages of the Wine tier with the package writer:
//
//   make_wine_packages OUTDIR
//
// writes OUTDIR/main/setup.exe (in volumes of 128 KiB), OUTDIR/locked/setup.exe
// and OUTDIR/full/setup.exe, and beside each the files it carries under
// files/, for comparison. install_into_prefix.sh says what each one tests.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "package/writer/writer.h"

namespace {

using namespace package;
using package::writer::PackageDraft;

constexpr int32_t ReleaseDate = 0x2E654A21;  // 5 March 2003, 09:17:02
constexpr FileVersion Version2003{0x00000003, 0x00020000};

std::string Noise(size_t count, uint32_t seed) {
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        seed = seed * 1103515245 + 12345;
        c = static_cast<char>(seed >> 23);
    }
    return bytes;
}

std::unique_ptr<TComponentFolder> Folder(std::string name, const std::vector<Entry>& entries) {
    auto folder = std::make_unique<TComponentFolder>();
    folder->RawName = std::move(name);
    folder->Entries = package::writer::EncodeEntryBlock(entries, folder->RawName);
    return folder;
}

void Add(TComponentFolder& parent, std::unique_ptr<TComponentFolder> child) {
    std::string name = child->RawName;
    parent.Children.emplace_back(std::move(name), std::move(child));
}

// Each case is a product of its own: an installation of the same product
// would take over the folders of the one before.
PackageDraft Product(const std::string& productName, const std::string& appFolder) {
    PackageDraft d;
    d.Fields.Publisher = "Brindle Works";
    d.Fields.ProductName = productName;
    d.Fields.ProductVersion = "2.0";
    d.Fields.ReleaseDate = "37685";
    d.Fields.AppFolder = appFolder;
    TComponent program;
    program.Name = "Program";
    program.Visible = program.Selected = true;
    d.Components.push_back(std::move(program));
    return d;
}

// Start-up file 0 readme.txt, then 1 tally.exe (2.0.0.3, mode 1), 2 tools.exe
// (2.0.0.3, mode 1), 3 data.bin (300 KiB, mode 0), 4 notes.txt (mode 0), 5 the
// uninstaller.
PackageDraft Main() {
    PackageDraft d = Product("Tallyman", "%PROGRAMFILES%\\Tallyman");
    d.VolumeSize = 128 * 1024;
    d.Fields.ReadmeFile = "readme.txt";
    d.ReadmeData = "Read me before you count.\r\n";
    d.ReadmeFacts.Date = ReleaseDate;
    d.Files = {{"tally.exe", "MZ tally release 2.0.0.3", "", ReleaseDate, Version2003},
               {"tools.exe", "MZ tools release 2.0.0.3", "", ReleaseDate, Version2003},
               {"data.bin", Noise(300 * 1024, 5), "", ReleaseDate, {}},
               {"notes.txt", "Notes of release 2.0\r\n", "", ReleaseDate, {}},
               {"uninst.exe", "MZ uninstaller", "", ReleaseDate, {}}};
    Add(*d.Components[0].Folders, Folder("%APPFOLDER%", {FileEntry{0x00, 0}, FileEntry{0x01, 1}, FileEntry{0x01, 2},
                                                         FileEntry{0x00, 3}, FileEntry{0x00, 4}}));
    return d;
}

// 0 app.txt into the application folder, 1 locked.dll into its subfolder
// Locked (which the test makes read-only), 2 the uninstaller.
PackageDraft Locked() {
    PackageDraft d = Product("Locked Tally", "%PROGRAMFILES%\\Locked Tally");
    d.Files = {{"app.txt", "the application", "", ReleaseDate, {}},
               {"locked.dll", "MZ locked release 2", "", ReleaseDate, {}},
               {"uninst.exe", "MZ uninstaller", "", ReleaseDate, {}}};
    auto app = Folder("%APPFOLDER%", {FileEntry{0x00, 0}});
    Add(*app, Folder("Locked", {FileEntry{0x00, 1}}));
    Add(*d.Components[0].Folders, std::move(app));
    return d;
}

// 0 big.bin (2 MiB, more than the small disk E: holds), 1 small.txt, 2 the
// uninstaller; the application folder is E:\Tally.
PackageDraft Full() {
    PackageDraft d = Product("Full Tally", "E:\\Tally");
    d.Files = {{"big.bin", Noise(2 * 1024 * 1024, 8), "", ReleaseDate, {}},
               {"small.txt", "small", "", ReleaseDate, {}},
               {"uninst.exe", "MZ uninstaller", "", ReleaseDate, {}}};
    Add(*d.Components[0].Folders, Folder("%APPFOLDER%", {FileEntry{0x00, 0}, FileEntry{0x00, 1}}));
    return d;
}

void Write(const std::filesystem::path& folder, const PackageDraft& draft) {
    std::filesystem::create_directories(folder / "files");
    package::writer::WritePackageFiles(draft, (folder / "setup.exe").string());
    auto save = [&](const std::string& name, const std::string& data) {
        std::ofstream out(folder / "files" / name, std::ios::binary);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    };
    for (const auto& file : draft.Files) save(file.Name, file.Data);
    if (!draft.Fields.ReadmeFile.empty()) save(draft.Fields.ReadmeFile, draft.ReadmeData);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_wine_packages OUTDIR\n";
        return 2;
    }
    try {
        std::filesystem::path out = argv[1];
        Write(out / "main", Main());
        Write(out / "locked", Locked());
        Write(out / "full", Full());
    } catch (const std::exception& e) {
        std::cerr << "make_wine_packages: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
