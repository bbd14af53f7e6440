// What the format cannot hold is refused before anything is written, with a
// message that names the item.
#include <gtest/gtest.h>

#include <functional>

#include "base/le_bytes.h"
#include "base/errors.h"
#include "package/writer/draft_checks.h"
#include "package/writer/writer.h"
#include "tests/support/full_draft.h"

namespace {

using namespace package;
using package::writer::PackageDraft;

// Each refusal takes a complete, valid draft, spoils one thing in it and expects the writer to
// throw an exception whose text contains a given fragment. Named and Top serve the folder cases,
// and PeBootstrap builds small Windows images for the bootstrap cases. Entry blocks are tested
// apart from drafts by calling their encoder directly. The last test goes the other way and passes
// bootstraps that must be accepted through the draft check alone.
std::unique_ptr<TComponentFolder> Named(std::string name) {
    auto folder = std::make_unique<TComponentFolder>();
    folder->RawName = std::move(name);
    return folder;
}

// The reference points into the draft's own tree, and the draft must have a first component with
// at least one folder. In the full draft that folder is %APPFOLDER%, which the expected message
// names.
TComponentFolder& Top(PackageDraft& d) { return *d.Components[0].Folders->Children[0].second; }

// A Windows program's first 512 bytes: the PE header at `headerAt`, and
// `symbols` in its file header's symbol count.
std::string PeBootstrap(uint32_t headerAt, uint32_t symbols) {
    std::string image(512, '\0');
    image.replace(0, 2, "MZ");
    auto put = [&image](size_t at, uint32_t v) { base::StoreLe32(&image[at], v); };
    // Byte 60 of a DOS header holds the offset of the PE header.
    put(60, headerAt);
    // The length 4 is given because the string would otherwise stop at the first zero byte and
    // lose the signature's last two.
    image.replace(headerAt, 4, std::string("PE\0\0", 4));
    // The symbol count lies 12 bytes into the file header, which follows the 4-byte signature,
    // hence 16. With the header at 128 it falls on bytes 144 to 147, just where the writer stores
    // the data offset.
    put(headerAt + 16, symbols);
    return image;
}

struct Refusal {
    const char* What;
    // Gets a freshly built draft and should break one rule only, as the writer may stop at
    // whichever problem it meets first.
    std::function<void(PackageDraft&)> Spoil;
    const char* Message;  // a part of the message
};

// Messages count components from one, so Components[2] is component 3. Start-up files count
// towards the file limit: 65531 draft files and 5 start-up files make 65536. The data offset takes
// bytes 144 to 147, so a bootstrap of 147 bytes is one byte short.
const Refusal refusals[] = {
    {"component name of 256 bytes", [](PackageDraft& d) { d.Components[2].Name = std::string(256, 'n'); },
     "name of component 3"},
    {"256 components", [](PackageDraft& d) { d.Components.resize(256); }, "256 components"},
    {"256 dependencies", [](PackageDraft& d) { d.Components[0].Dependencies.assign(256, 1); },
     "component 1 (Program) has 256 dependencies"},
    {"folder name of 254 bytes",
     [](PackageDraft& d) { Top(d).Children.emplace_back("x", Named(std::string(254, 'f'))); },
     "folder name in the folder %APPFOLDER% of component 1"},
    {"folder tree 1001 levels deep",
     [](PackageDraft& d) {
         TComponentFolder* f = d.Components[1].Folders.get();
         // Each pass hangs a folder under the current one and steps into it, so 1001 passes nest
         // 1001 folders below the component's root. The pointer stays good because every folder is
         // held by its own unique_ptr.
         for (int i = 0; i < 1001; ++i) f = f->Children.emplace_back("d", Named("d")).second.get();
     },
     "nests deeper than 1000 levels"},
    {"65,536 files", [](PackageDraft& d) { d.Files.resize(65536 - 5); }, "65536 files (5 of them start-up files)"},
    {"file name with a line break", [](PackageDraft& d) { d.Files[0].Name = "a\nb"; }, "file name \"a\nb\""},
    {"component name with a line break", [](PackageDraft& d) { d.Components[0].Name = "Program\r\nC:\\x"; },
     "contains a line break, which would end a line of the install log"},
    {"file-type description with a line break", [](PackageDraft& d) { d.FileTypes[1].Description = "a\nb"; },
     "description of file type"},
    {"product version with a line break", [](PackageDraft& d) { d.Fields.ProductVersion = "2.0\r\n"; },
     "product version"},
    {"text item with a line break", [](PackageDraft& d) { d.Texts[7] = "one\r\ntwo"; }, "text item 7"},
    {"header field with a form feed", [](PackageDraft& d) { d.Fields.ProductName = "a\fb"; }, "product name"},
    {"font name of 32 bytes", [](PackageDraft& d) { d.Background.BottomFont.Name = std::string(32, 'F'); },
     "bottom caption's font name"},
    {"background caption without the flag", [](PackageDraft& d) { d.BackgroundWindow = false; },
     "only with the background window flag"},
    {"start-up data without a name", [](PackageDraft& d) { d.Fields.ReadmeFile.clear(); }, "data for the read-me file"},
    {"file-type extension with a form feed", [](PackageDraft& d) { d.FileTypes[1].Extension = ".p\f"; },
     "extension of file type"},
    {"run parameters without the run flag", [](PackageDraft& d) { d.Finish.FinishFlags = 0x80; },
     "run-program finish flag"},
    {"uninstall parameters without a program", [](PackageDraft& d) { d.Finish.UninstallRunIndex = 0; },
     "uninstall program's parameters"},
    {"bootstrap of 147 bytes", [](PackageDraft& d) { d.Bootstrap.resize(147); }, "data offset at byte 144"},
    {"PE bootstrap with a symbol table", [](PackageDraft& d) { d.Bootstrap = PeBootstrap(128, 1); },
     "part of its PE header (at byte 128)"},
    {"PE bootstrap whose header begins at byte 64", [](PackageDraft& d) { d.Bootstrap = PeBootstrap(64, 0); },
     "part of its PE header (at byte 64)"},
    {"sections larger than the first volume", [](PackageDraft& d) { d.VolumeSize = 2000; },
     "must lie in the first volume of 2000 bytes"},
};

TEST(WriterRefuses, WhatThePackageCannotHoldNamingTheItem) {
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.What);
        // A new draft for each refusal keeps one change from leaking into the next. Zero asks for
        // a single file, and the big file of 10 bytes keeps the loop quick.
        PackageDraft draft = writer_test::FullDraft(0, 10);
        r.Spoil(draft);
        try {
            package::writer::WritePackage(draft);
            ADD_FAILURE() << "written anyway";
        } catch (const base::Exception& e) {
            // Only a part is compared, so the rest of the wording can change without breaking the
            // table.
            EXPECT_NE(std::string(e.what()).find(r.Message), std::string::npos) << e.what();
        }
    }
}

TEST(WriterRefuses, EntriesAnEntryBlockCannotHold) {
    // Each entry goes over one limit, and the message has to say which item of the entry it was.
    const struct {
        Entry Bad;
        const char* Message;
    } cases[] = {
        {ShortcutEntry{1, std::string(256, 's'), "", "", 0, NoFile}, "shortcut name"},
        {ShortcutEntry{1, "Tool", "", std::string(300, 'a'), 0, NoFile}, "arguments of shortcut Tool"},
        {ShortcutEntry{1, "Tool", "", "", 16, NoFile}, "icon index 16 of shortcut Tool"},
        {UrlEntry{std::string(256, 'u'), "Home", 0, NoFile}, "web address"},
        {UrlEntry{"http://x", "Home", 20, NoFile}, "internet shortcut Home"},
        {FileEntry{0x10, 3}, "file number 3"},
    };
    for (const auto& c : cases) {
        try {
            package::writer::EncodeEntryBlock({FileEntry{0, 1}, c.Bad}, "%APPFOLDER%\\Bin");
            ADD_FAILURE() << "encoded anyway: " << c.Message;
        } catch (const base::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
            // The folder path is passed in only as text, and has to come back in the message to
            // show where the entry is.
            EXPECT_NE(std::string(e.what()).find("%APPFOLDER%\\Bin"), std::string::npos) << e.what();
        }
    }
}

TEST(WriterAccepts, WindowsBootstrapsWhoseBytes144To147TheLoaderNeverReads) {
    // At 128 the four bytes are the symbol count, which is zero here. At 148 the PE header begins
    // right behind them, and at 256 it lies well clear.
    for (uint32_t headerAt : {128u, 148u, 256u}) {
        SCOPED_TRACE(headerAt);
        PackageDraft draft = writer_test::FullDraft(0, 10);
        draft.Bootstrap = PeBootstrap(headerAt, 0);
        // Only the check runs here; no package is written.
        EXPECT_NO_THROW(package::writer::CheckDraft(draft));
    }
}

}  // namespace
