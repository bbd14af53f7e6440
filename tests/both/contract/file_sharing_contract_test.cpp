// What a file held open by someone else (standing in for another program)
// lets the others do, and what the read-only attribute refuses. The answers
// are Windows' share-mode rules as Wine applies them.
#include <gtest/gtest.h>

#include <functional>

#include "tests/both/contract/contract_support.h"
#include "tests/support/fresh_host.h"

namespace {

using contract::CodeOf;
using platform::Disposition;
namespace code = platform::code;
namespace share = platform::share;

class FileSharingContract : public ::testing::Test {
protected:
    std::unique_ptr<test_support::FreshHost> fresh = test_support::FreshHost::Create();
    platform::FileStore& files = fresh->host().Files;
    std::string held = fresh->PathOf("held.bin");
    std::string other = fresh->PathOf("other.bin");
};

// What the holder has the file open for.
enum class Holder { Reader, WriterSharingRead, WriterSharingNothing, WriterSharingAll };

// One thing the others try while the file is held, reduced to its code so that it can be compared
// with a column of the table.
struct Attempt {
    const char* name;
    std::function<uint32_t(platform::FileStore&, const std::string& held, const std::string& other)> run;
};

// The order here is the order of the columns in Answers, which are matched by index: an attempt
// added or moved needs the same change in every row there.
const Attempt Attempts[] = {
    {"read", [](auto& f, auto& h, auto&) { return CodeOf(f.OpenRead(h)); }},
    {"create, sharing nothing",
     [](auto& f, auto& h, auto&) { return CodeOf(f.OpenForWriting(h, Disposition::CreateAlways, share::None)); }},
    {"open for writing, sharing all",
     [](auto& f, auto& h, auto&) {
         // Sharing reading and writing raises no objection against the holder's own access, so the
         // answer depends on what the holder shares. The attempt before it shares nothing and is
         // refused beside each holder.
         return CodeOf(f.OpenForWriting(h, Disposition::OpenExisting, share::Read | share::Write));
     }},
    {"copy from it", [](auto& f, auto& h, auto& o) { return CodeOf(f.Copy(h, o)); }},
    {"copy onto it", [](auto& f, auto& h, auto& o) { return CodeOf(f.Copy(o, h)); }},
    {"delete", [](auto& f, auto& h, auto&) { return CodeOf(f.Delete(h)); }},
    {"move away", [](auto& f, auto& h, auto& o) { return CodeOf(f.Move(h, o + ".moved", 0)); }},
    {"replace it", [](auto& f, auto& h, auto& o) { return CodeOf(f.Move(o, h, platform::move::ReplaceExisting)); }},
};

struct Expected {
    Holder holder;
    // The size comes from Attempts, so a row with too many codes does not compile; one with too
    // few does, and the rest become 0, which reads as Ok.
    uint32_t codes[std::size(Attempts)];
};

constexpr uint32_t Ok = 0, Busy = code::SharingViolation, Denied = code::AccessDenied;

// Deleting and moving away are Busy in every row, even where the holder shares reading and
// writing, as neither covers removal. Under WriterSharingRead, for example, reading and copying
// from the file pass, while opening for writing and copying onto it are Busy because both write.
const Expected Answers[] = {
    //                                read  create write copy-from copy-onto delete move  replace
    {Holder::Reader, /*            */ {Ok, Busy, Ok, Ok, Ok, Busy, Busy, Denied}},
    {Holder::WriterSharingRead, /* */ {Ok, Busy, Busy, Ok, Busy, Busy, Busy, Denied}},
    {Holder::WriterSharingNothing, {Busy, Busy, Busy, Busy, Busy, Busy, Busy, Denied}},
    {Holder::WriterSharingAll, /*  */ {Ok, Busy, Ok, Ok, Ok, Busy, Busy, Denied}},
};

// The sharing rules hold only while the returned file object lives, so the caller has to keep it
// for the length of the attempt.
platform::Result<std::unique_ptr<platform::File>> Hold(platform::FileStore& files, Holder holder,
                                                       const std::string& path) {
    // Moves the opened file into a pointer to platform::File, so that readers and writers come
    // back as one type.
    auto writer = [&](uint32_t shareMode) -> platform::Result<std::unique_ptr<platform::File>> {
        auto file = files.OpenForWriting(path, Disposition::OpenExisting, shareMode);
        if (!file) return std::unexpected(file.error());
        return std::unique_ptr<platform::File>(std::move(*file));
    };
    switch (holder) {
        case Holder::Reader: return files.OpenRead(path);
        case Holder::WriterSharingRead: return writer(share::Read);
        case Holder::WriterSharingNothing: return writer(share::None);
        case Holder::WriterSharingAll: return writer(share::Read | share::Write);
    }
    // Each named holder returns above; a value outside the enum ends here, as an error.
    return std::unexpected(platform::OsError{});
}

TEST_F(FileSharingContract, AnOpenFileRefusesWhatItsShareModeDenies) {
    for (const Expected& answer : Answers) {
        for (size_t i = 0; i < std::size(Attempts); ++i) {
            // Written anew for each attempt, since one that succeeds, such as "copy onto it",
            // changes the files.
            fresh->WriteFile(held, "held");
            fresh->WriteFile(other, "other");
            {
                // Lives to the end of this block, so the file is closed before the next round
                // writes it again.
                auto holding = Hold(files, answer.holder, held);
                ASSERT_TRUE(holding) << holding.error().Text;
                EXPECT_EQ(Attempts[i].run(files, held, other), answer.codes[i])
                    << "holder " << static_cast<int>(answer.holder) << ", " << Attempts[i].name;
            }
            // Present only if "move away" went through against the table; removed so that it
            // cannot disturb later rounds.
            fresh->RemoveFile(other + ".moved");
        }
    }
}

TEST_F(FileSharingContract, ClosingTheFileEndsTheRefusals) {
    fresh->WriteFile(held, "held");
    {
        auto holding = files.OpenForWriting(held, Disposition::OpenExisting, share::None);
        ASSERT_TRUE(holding);
        EXPECT_EQ(CodeOf(files.Delete(held)), code::SharingViolation);
    }
    // The same call that was refused above; only the holder's closing lies between.
    EXPECT_TRUE(files.Delete(held));
    EXPECT_FALSE(files.FileExists(held));
}

TEST_F(FileSharingContract, AReadOnlyFileCannotBeDeletedUntilTheAttributeIsCleared) {
    fresh->WriteFile(held, "held");
    ASSERT_TRUE(files.SetAttributes(held, platform::attr::ReadOnly));
    EXPECT_TRUE(*files.GetAttributes(held) & platform::attr::ReadOnly);
    // Nobody has the file open here, so the refusal is the attribute's AccessDenied, not the
    // SharingViolation of a held file.
    EXPECT_EQ(CodeOf(files.Delete(held)), code::AccessDenied);
    // Normal takes the place of the attributes set before, so ReadOnly goes without being named.
    ASSERT_TRUE(files.SetAttributes(held, platform::attr::Normal));
    EXPECT_FALSE(*files.GetAttributes(held) & platform::attr::ReadOnly);
    EXPECT_TRUE(files.Delete(held));
}

}  // namespace
