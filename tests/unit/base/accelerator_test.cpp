// The accelerator letter of a caption, as the window and vpack's clash
// warnings both read it.
#include <gtest/gtest.h>

#include "base/accelerator.h"

namespace {

TEST(Accelerator, TheLetterAnAmpersandMarks) {
    const struct {
        const char* Caption;
        char Letter;
    } cases[] = {{"&Abort", 'A'},     {"Abo&rt", 'R'}, {"< &Back", 'B'}, {"Tom && &Jerry", 'J'},
                 {"Tom && Jerry", 0}, {"no mark", 0},  {"ends in &", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(base::AcceleratorOf(c.Caption), c.Letter) << c.Caption;
}

}  // namespace
