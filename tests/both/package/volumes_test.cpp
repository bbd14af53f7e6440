/*
 * Checks reading a package by absolute position, whether it lies in one file or is cut into
 * numbered volumes. Most tests build an image whose bytes follow a formula, write it to a fresh
 * host, open a Package on it and compare single bytes with the formula. OpenPackage has to come
 * before a seek or read. A seek may change the open volume, so CurrentVolume and the count of
 * opened files show which files were used. The fixture's prompt records requests for a volume, and
 * a test can supply the missing one from inside the request.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "package/volumes.h"
#include "tests/support/raw_package.h"
#include "tests/support/scripted_prompt.h"

namespace {

using namespace test_support;

// Byte i of the package image is Pattern(i), so any byte read tells its position.
char Pattern(size_t i) { return static_cast<char>((i * 7 + 3) & 0xFF); }

// The pattern starts right behind the header PackageImage builds, so positions inside the header
// must not be compared with Pattern. Reading the wrong volume shows up: 1000 * 7 is 88 modulo 256,
// so bytes at the same offset in neighbouring volumes differ.
std::string PatternImage(int32_t volumeSize, size_t size) {
    std::string image = PackageImage(volumeSize, "");
    for (size_t i = image.size(); i < size; ++i) image += Pattern(i);
    return image;
}

class Volumes : public ::testing::Test {
protected:
    std::unique_ptr<FreshHost> fresh = FreshHost::Create();
    ScriptedPrompt prompt;

    char ByteAt(package::Package& p, int32_t position) {
        p.SeekPackage(position);
        char c;
        p.ReadPackage(&c, 1);
        return c;
    }
};

TEST_F(Volumes, OpenFindsTheDataBehindTheBootstrap) {
    std::string path = WriteVolumes(*fresh, {PackageImage(0, "rest")});
    package::Package p(fresh->host().Files, prompt, path);
    p.OpenPackage();
    EXPECT_EQ(p.DataOffset, 148u);
    EXPECT_EQ(p.VolumeSize, 0);
    EXPECT_EQ(p.CurrentVolume, 1);
    char rest[4];
    // Opening leaves the read position at the data, so no seek is needed; the four bytes use up
    // the file and one more read throws.
    p.ReadPackage(rest, 4);
    EXPECT_EQ(std::string(rest, 4), "rest");
    char more;
    EXPECT_THROW(p.ReadPackage(&more, 1), base::EInOutError);
}

TEST_F(Volumes, SingleFilePackagesReadEveryPositionFromTheFirstFile) {
    // Zero and a negative volume size both mean an unsplit package, whatever its length.
    for (int32_t volumeSize : {0, -5}) {
        std::string path = WriteVolumes(*fresh, {PatternImage(volumeSize, 5000)});
        package::Package p(fresh->host().Files, prompt, path);
        p.OpenPackage();
        EXPECT_EQ(ByteAt(p, 4999), Pattern(4999));
        EXPECT_EQ(ByteAt(p, 200), Pattern(200));
        EXPECT_EQ(p.CurrentVolume, 1);
    }
    EXPECT_TRUE(prompt.Asked.empty());
}

TEST_F(Volumes, PositionsMapToVolumeAndOffset) {
    std::string path = WriteVolumes(*fresh, SplitVolumes(PatternImage(1000, 4500), 1000));
    package::Package p(fresh->host().Files, prompt, path);
    p.OpenPackage();
    // The volume is position / 1000 + 1: 2999 is the last byte of volume 3, 3000 the first of
    // volume 4, and 4499 ends the shorter volume 5. Going back to 160 has to reopen volume 1.
    EXPECT_EQ(ByteAt(p, 2999), Pattern(2999));
    EXPECT_EQ(p.CurrentVolume, 3);
    EXPECT_EQ(ByteAt(p, 3000), Pattern(3000));
    EXPECT_EQ(p.CurrentVolume, 4);
    EXPECT_EQ(ByteAt(p, 160), Pattern(160));
    EXPECT_EQ(p.CurrentVolume, 1);
    EXPECT_EQ(ByteAt(p, 4499), Pattern(4499));
    EXPECT_EQ(p.CurrentVolume, 5);
    EXPECT_TRUE(prompt.Asked.empty());
}

TEST_F(Volumes, AMissingVolumeIsAskedForUntilItIsThere) {
    auto volumes = SplitVolumes(PatternImage(1000, 3500), 1000);
    std::string path = WriteVolumes(*fresh, volumes);
    std::string third = package::VolumeFileName(path, 3);
    fresh->RemoveFile(third);
    prompt.OnAsk = [&](int32_t number, const std::string& name) {
        EXPECT_EQ(number, 3);
        EXPECT_EQ(name, third);
        // The request is already recorded when OnAsk runs, so the file appears during the second
        // one. The first leaves it missing, which forces the seek to ask again. Volume 3 is index
        // 2 of the vector.
        if (prompt.Asked.size() == 2) fresh->WriteFile(third, volumes[2]);
    };
    package::Package p(fresh->host().Files, prompt, path);
    p.OpenPackage();
    EXPECT_EQ(ByteAt(p, 2500), Pattern(2500));
    EXPECT_EQ(prompt.Asked.size(), 2u);
}

// Counts the files opened through it; the file at `Unopenable` is there but
// cannot be opened.
class CountingFiles : public platform::FileSystem {
public:
    explicit CountingFiles(platform::FileSystem& inner) : inner_(inner) {}
    platform::Result<std::unique_ptr<platform::File>> OpenRead(const std::string& path) override {
        // Counted before the refusal, so failed attempts count as well.
        ++Opens;
        if (path == Unopenable) return platform::Fail(platform::code::AccessDenied, "open", path, "Access is denied.");
        return inner_.OpenRead(path);
    }
    bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
    platform::Result<uint32_t> GetAttributes(const std::string& path) override { return inner_.GetAttributes(path); }
    int Opens = 0;
    std::string Unopenable;

private:
    platform::FileSystem& inner_;
};

TEST_F(Volumes, ReachingAPositionInTheOpenVolumeKeepsItOpen) {
    std::string path = WriteVolumes(*fresh, SplitVolumes(PatternImage(1000, 3000), 1000));
    CountingFiles counting(fresh->host().Files);
    package::Package p(counting, prompt, path);
    p.OpenPackage();
    EXPECT_EQ(ByteAt(p, 1500), Pattern(1500));
    // One open for volume 1 in OpenPackage, one for volume 2, which holds 1000 to 1999. The two
    // reads after this stay inside it; position 200 then costs the third open.
    EXPECT_EQ(counting.Opens, 2);
    EXPECT_EQ(ByteAt(p, 1200), Pattern(1200));
    EXPECT_EQ(ByteAt(p, 1999), Pattern(1999));
    EXPECT_EQ(counting.Opens, 2);
    EXPECT_EQ(ByteAt(p, 200), Pattern(200));
    EXPECT_EQ(counting.Opens, 3);
}

// A volume that is there but cannot be opened fails the seek into it; the
// volume left for it is opened again by the next seek there, and one that
// does not ask, and no read continues as though it were still open.
TEST_F(Volumes, AVolumeThatCannotBeOpenedLeavesTheOthersReadable) {
    std::string path = WriteVolumes(*fresh, SplitVolumes(PatternImage(1000, 3500), 1000));
    CountingFiles counting(fresh->host().Files);
    counting.Unopenable = package::VolumeFileName(path, 3);
    package::Package p(counting, prompt, path);
    p.OpenPackage();
    EXPECT_EQ(ByteAt(p, 1500), Pattern(1500));
    EXPECT_THROW(p.SeekPackage(2000), base::EInOutError);
    // -1 means that no volume is open to read on from.
    EXPECT_EQ(p.NextReadPosition(), -1);
    EXPECT_EQ(ByteAt(p, 1501), Pattern(1501));
    EXPECT_THROW(p.SeekPackage(2500), base::EInOutError);
    ASSERT_TRUE(p.SeekPackageIfPresent(1999));
    char c;
    p.ReadPackage(&c, 1);
    EXPECT_EQ(c, Pattern(1999));
    // Position 2000 belongs to volume 3, yet reading the last byte of volume 2 does not try to
    // open it; that attempt would have thrown.
    EXPECT_EQ(p.NextReadPosition(), 2000);
    EXPECT_TRUE(prompt.Asked.empty());
}

TEST_F(Volumes, MissingOrDamagedFilesRaiseInputOutputErrors) {
    package::Package missing(fresh->host().Files, prompt, fresh->PathOf("none.exe"));
    EXPECT_THROW(missing.OpenPackage(), base::EInOutError);

    std::string shortPath = fresh->PathOf("short.exe");
    fresh->WriteFile(shortPath, std::string(100, 'B'));
    package::Package tooShort(fresh->host().Files, prompt, shortPath);
    try {
        tooShort.OpenPackage();
        FAIL() << "a 100-byte file has no data offset";
    } catch (const base::EInOutError& e) {
        // Caught by hand because EXPECT_THROW cannot look at the code or at the message, which has
        // to name the file.
        EXPECT_EQ(e.Code, platform::code::HandleEof);
        EXPECT_NE(std::string(e.what()).find(shortPath), std::string::npos) << e.what();
    }
}

}  // namespace
