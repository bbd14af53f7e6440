// What vpack build warns about: accelerators that clash on one page, and
// licenses or read-mes too large to show at once.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include "tools/vpack/build_warnings.h"

namespace {

using package::writer::PackageDraft;

TEST(VpackBuildWarnings, TheDefaultTextsClashNowhere) {
    EXPECT_EQ(vpack::BuildWarnings(PackageDraft{}), std::vector<std::string>{});
}

// Each case changes one text and sets it against the defaults of the others. The case of item 38
// shows that "&proceed" and "&Proceed" mark the same key, so upper and lower case do not matter.
// The messages do not name the items in numeric order: 31 comes before 30.
TEST(VpackBuildWarnings, ClashesAmongTheControlsOfOnePage) {
    const struct {
        int Item;
        const char* Text;
        std::vector<std::string> Warnings;
    } cases[] = {
        {30,
         "&Abort",
         {"text items 31 \"&Application folder:\" and 30 \"&Abort\" both mark Alt+A on the folders page: the key "
          "reaches only one of them"}},
        {22,
         "&Serial:",
         {"text items 22 \"&Serial:\" and 24 \"&Serial number:\" both mark Alt+S on the identity page: the key "
          "reaches only one of them"}},
        {38,
         "&proceed with details",
         {"text items 29 \"&Proceed >\" and 38 \"&proceed with details\" both mark Alt+P on the components page: "
          "the key reaches only one of them"}},
        // The same letter on two pages that are never shown together is no clash.
        {4, "&Serial install", {}},
        {49,
         "&Restart later",
         {"text items 48 \"&Restart now\" and 49 \"&Restart later\" both mark Alt+R on the "
          "restart page: the key reaches only one of them"}},
    };
    for (const auto& c : cases) {
        PackageDraft draft;
        // The defaults must be in place first: the case then replaces a single entry by its item
        // number, and a warning can only come from that change.
        draft.Texts = package::writer::DefaultTexts();
        draft.Texts[size_t(c.Item)] = c.Text;
        EXPECT_EQ(vpack::BuildWarnings(draft), c.Warnings) << c.Text;
    }
}

// Tests both sides of the limit. The license holds exactly 1048576 bytes and passes; the read-me
// holds one byte more, 1048577, and is the only one to be warned about.
TEST(VpackBuildWarnings, LicensesAndReadMesAboveOneMebibyte) {
    PackageDraft draft;
    draft.Fields.LicenseFile = "license.rtf";
    draft.LicenseData.assign(vpack::LargeTextFileBytes, 'x');
    draft.Fields.ReadmeFile = "readme.txt";
    draft.ReadmeData.assign(vpack::LargeTextFileBytes + 1, 'x');
    EXPECT_EQ(vpack::BuildWarnings(draft),
              std::vector<std::string>{"the read-me readme.txt holds 1048577 bytes (more than 1 MiB): the setup "
                                       "shows it, but the user waits for it"});
}

}  // namespace
#endif
