// An install folder set from what the user typed on the folders page or what
// /D= gave: the path as stored, and the components' top-level folders that
// follow it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/sandbox/product_draft.h"

namespace {

constexpr const char* Package = "C:\\Setup\\setup.exe";

// The top-level folder paths of every component, in order.
std::vector<std::string> TopLevelPaths(const engine::PreparedPackage& p) {
    std::vector<std::string> paths;
    // The tests compare two such lists index by index, so a folder that gets a new path must keep
    // its position among its siblings.
    for (const package::TComponent& c : p.Components)
        for (const auto& [path, folder] : c.Folders->Children) paths.push_back(path);
    return paths;
}

// Writes the draft to the sandbox at Package and prepares it from there, so the package passes
// through its written form. The machine belongs to the caller and stays alive while the test uses
// the result.
std::unique_ptr<engine::PreparedPackage> Prepared(engine_test::SandboxMachine& machine,
                                                  const package::writer::PackageDraft& draft) {
    machine.WritePackage(draft, Package);
    return engine_test::Prepare(machine, Package);
}

TEST(SetAppFolder, StoresTheTypedPathAndTheComponentsFollow) {
    struct Case {
        const char* Typed;
        std::string Stored;
    };
    // Blanks and control characters go first, then a single backslash. Two trailing backslashes
    // therefore leave one, and the root "E:\" is stored as "E:". Text with nothing left after this
    // counts as no input and expects the folder from the draft.
    const Case cases[] = {
        {"D:\\Apps\\Tallyman", "D:\\Apps\\Tallyman"},
        {"  D:\\Apps\\Tallyman\\\t", "D:\\Apps\\Tallyman"},  // blanks, controls and one "\" go
        {"D:\\Apps\\Tallyman\\\\", "D:\\Apps\\Tallyman\\"},
        {"E:\\", "E:"},
        {" \t ", engine_test::AppFolder},  // nothing typed: the folder stays
        {"", engine_test::AppFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        engine_test::SandboxMachine machine;
        auto p = Prepared(machine, engine_test::ProductDraft());
        std::vector<std::string> before = TopLevelPaths(*p);
        // At least one component must sit directly in the application folder. Otherwise the loop
        // below would compare only unchanged paths and pass without showing that anything follows
        // the setter.
        ASSERT_NE(std::find(before.begin(), before.end(), engine_test::AppFolder), before.end());

        p->SetAppFolder(c.Typed);
        // The path is held in two places, the special folder table and the placeholders, and one
        // call must bring both to the same value.
        EXPECT_EQ(p->SpecialFolders.Find("%APPFOLDER%")->Path, c.Stored);
        EXPECT_EQ(p->Placeholders.AppFolder(), c.Stored);
        std::vector<std::string> after = TopLevelPaths(*p);
        ASSERT_EQ(after.size(), before.size());
        // Only entries that equalled the old application folder may change. In the two cases with
        // nothing typed, Stored is that same folder, so every path has to stay.
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i] == engine_test::AppFolder ? c.Stored : before[i]);
    }
}

TEST(SetAppFolder, APackageWithoutAnApplicationFolderKeepsItsFolders) {
    package::writer::PackageDraft draft = engine_test::ProductDraft();
    // An empty field in the draft yields a package with no %APPFOLDER% entry at all, not an entry
    // with an empty path.
    draft.Fields.AppFolder.clear();
    engine_test::SandboxMachine machine;
    auto p = Prepared(machine, draft);
    std::vector<std::string> before = TopLevelPaths(*p);
    size_t count = p->SpecialFolders.Count();
    EXPECT_EQ(p->Placeholders.AppFolder(), std::nullopt);

    p->SetAppFolder("D:\\Apps\\Tallyman");
    EXPECT_EQ(p->SpecialFolders.Find("%APPFOLDER%"), nullptr);
    // The setter must not create the missing entry. An unchanged count also rules out an addition
    // under another name.
    EXPECT_EQ(p->SpecialFolders.Count(), count);
    EXPECT_EQ(p->Placeholders.AppFolder(), std::nullopt);
    EXPECT_EQ(TopLevelPaths(*p), before);
}

// Any install folder goes through the same setter: the common folder's
// components follow it, the others keep theirs.
TEST(SetFolderPath, AnotherInstallFolderMovesOnlyItsComponents) {
    engine_test::SandboxMachine machine;
    auto p = Prepared(machine, engine_test::ProductDraft());
    std::vector<std::string> before = TopLevelPaths(*p);
    // The input ends in a backslash and a blank, so the blank has to go before the backslash can
    // be seen as trailing. The setter takes the table entry itself, which must exist, as the
    // result of Find is dereferenced unchecked.
    p->SetFolderPath(*p->SpecialFolders.Find("%APPCOMMONFOLDER%"), "F:\\Shared\\Brindle\\ ");
    EXPECT_EQ(p->SpecialFolders.Find("%APPCOMMONFOLDER%")->Path, "F:\\Shared\\Brindle");
    EXPECT_EQ(p->SpecialFolders.Find("%APPFOLDER%")->Path, engine_test::AppFolder);
    std::vector<std::string> after = TopLevelPaths(*p);
    ASSERT_EQ(after.size(), before.size());
    // Records that some component really was in the common folder, since the loop would also pass
    // if none were.
    bool moved = false;
    for (size_t i = 0; i < after.size(); ++i) {
        bool common = before[i] == engine_test::CommonFolder;
        moved = moved || common;
        EXPECT_EQ(after[i], common ? "F:\\Shared\\Brindle" : before[i]);
    }
    EXPECT_TRUE(moved);
}

}  // namespace
