// SHA-256 against the known answers of FIPS 180-4 and their usual companions,
// fed whole and in pieces of every size.
#include <gtest/gtest.h>

#include <string>

#include "base/sha256.h"

namespace {

// Two lower-case digits a byte, high half first, to match the spelling in the table: 0xE3 gives
// "e3".
std::string Hex(const base::Sha256Digest& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Message is a std::string so that long inputs can be built by repetition. Digest is compared with
// Hex's std::string, hence by content and not by pointer.
struct Vector {
    std::string Message;
    const char* Digest;
};

// Padding adds one byte and an 8-byte length: 55 + 1 + 8 = 64 just fills one block, 56 bytes spill
// into a second, and 64 bytes fill a block so that the padding needs another.
const Vector vectors[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
     "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    // 55, 56 and 64 bytes: the padding's edges.
    {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
    {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
    {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
};

TEST(Sha256, KnownAnswers) {
    for (const Vector& v : vectors) EXPECT_EQ(Hex(base::Sha256Of(v.Message)), v.Digest) << v.Message.size();
}

TEST(Sha256, PiecesOfAnySizeGiveTheSameDigest) {
    for (const Vector& v : vectors) {
        // Leaves out the million-byte message, which would otherwise be hashed 130 times over.
        if (v.Message.size() > 2000) continue;
        // The longest message left has 112 bytes, so the sizes run from single bytes through
        // pieces that cross a 64-byte block to the whole message at once. The empty message never
        // enters the inner loop: there Final runs without an Update.
        for (size_t piece = 1; piece <= 130; ++piece) {
            base::Sha256 hash;
            for (size_t at = 0; at < v.Message.size(); at += piece)
                hash.Update(std::string_view(v.Message).substr(at, piece));
            EXPECT_EQ(Hex(hash.Final()), v.Digest) << v.Message.size() << " in pieces of " << piece;
        }
    }
}

}  // namespace
