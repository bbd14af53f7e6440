// The runtime's branch targets, turned back from the positions pack_runtime.py
// writes: each case is an image as packed and the image it must give.
#include <gtest/gtest.h>

#include <vector>

#include "base/branch_targets.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct Case {
    const char* What;
    Bytes Packed;
    Bytes Image;
};

const Case cases[] = {
    {"nothing", {}, {}},
    {"no branch", {0x55, 0x89, 0xE5, 0xC3}, {0x55, 0x89, 0xE5, 0xC3}},
    // A call at 0 to position 0x105: displacement 0x100.
    {"a call forward", {0xE8, 0x05, 0x01, 0x00, 0x00}, {0xE8, 0x00, 0x01, 0x00, 0x00}},
    // A jump at 1 to position 0: displacement -6.
    {"a jump backward", {0x90, 0xE9, 0x00, 0x00, 0x00, 0x00}, {0x90, 0xE9, 0xFA, 0xFF, 0xFF, 0xFF}},
    // The walk goes on behind the four bytes: the E8 among them is not an
    // opcode, the one after them is (at 5, to 0x0A: displacement 0).
    {"an opcode byte inside a target",
     {0xE8, 0xE8, 0x00, 0x00, 0x00, 0xE8, 0x0A, 0x00, 0x00, 0x00},
     {0xE8, 0xE3, 0x00, 0x00, 0x00, 0xE8, 0x00, 0x00, 0x00, 0x00}},
    // Modulo 2^32: position 2 at 0 is the displacement -3.
    {"a target before the start", {0xE8, 0x02, 0x00, 0x00, 0x00}, {0xE8, 0xFD, 0xFF, 0xFF, 0xFF}},
    {"an opcode with fewer than four bytes after it", {0x00, 0xE8, 0x01, 0x02, 0x03}, {0x00, 0xE8, 0x01, 0x02, 0x03}},
    {"an opcode alone", {0xE9}, {0xE9}},
};

TEST(BranchTargets, TurnsPositionsBackIntoDisplacements) {
    for (const Case& c : cases) {
        Bytes image = c.Packed;
        base::RelativeBranchTargets(image.data(), image.size());
        EXPECT_EQ(image, c.Image) << c.What;
    }
}

}  // namespace
