// vpack checks each text of a manifest with the arguments the table of text
// items lists for it: a placeholder the runtime would not fill is refused for
// every item the runtime formats, and an item shown as it stands keeps its
// text, placeholders and all.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include "package/text_items.h"
#include "package/writer/writer.h"
#include "tests/support/temp_folder.h"
#include "tools/vpack/manifest.h"
#include "tools/vpack/toml_table.h"

namespace {

TEST(VpackTextItems, EachItemIsCheckedWithTheArgumentsOfItsTableEntry) {
    test_support::TempFolder folder{"cobble-vpack-"};
    folder.Write("u.exe", "uninstaller");
    const std::string head =
        "[package]\nuninstaller = \"u.exe\"\n[product]\nname = \"P\"\nrelease_date = 2024-01-02\n[texts]\n";
    for (const package::TextItem& item : package::TextItems) {
        SCOPED_TRACE("item " + std::to_string(item.Number));
        // The built-in text fits its arguments; one placeholder more does not.
        std::string text = package::writer::DefaultTexts()[static_cast<size_t>(item.Number)] + " %s";
        std::string manifest = head + std::to_string(item.Number) + " = \"" + text + "\"\n";
        try {
            package::writer::PackageDraft draft = vpack::ParseManifest(manifest, folder.Path(), "m.toml");
            EXPECT_TRUE(item.Arguments.empty()) << "refused no placeholder of a formatted item";
            EXPECT_EQ(draft.Texts.at(static_cast<size_t>(item.Number)), text);
        } catch (const vpack::ManifestError& e) {
            EXPECT_FALSE(item.Arguments.empty()) << e.what();
            EXPECT_NE(std::string(e.what()).find("text item " + std::to_string(item.Number) + " is formatted with"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
#endif
