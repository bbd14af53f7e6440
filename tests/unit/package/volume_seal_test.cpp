// The seal of a split package's later volumes in its first one: written by
// the package writer where no reader reads package data, and checked volume
// by volume against what lies beside the first file.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "package/volume_seal.h"
#include "package/writer/writer.h"
#include "tests/support/full_draft.h"
#include "tests/support/memory_files.h"
#include "tests/support/scripted_prompt.h"

namespace {

// Packages made by the writer are laid out as volumes in an in-memory file system and opened there
// through the ordinary reader. SealedPackage keeps the volumes, files, prompt and open package
// together, so a test can alter or withhold a volume before it calls Open. The tests recompute the
// seal's digest by hand, change later volumes and expect a damaged-package error, or leave volume
// 2 out until the prompt asks for it.
constexpr const char* First = "D:\\dist\\setup.exe";

// Package is declared last, so it is destroyed before the Files and Prompt it was built on.
struct SealedPackage {
    std::vector<std::string> Volumes;
    test_support::MemoryFileSystem Files;
    test_support::ScriptedPrompt Prompt;
    std::unique_ptr<package::Package> Package;

    explicit SealedPackage(std::vector<std::string> volumes) : Volumes(std::move(volumes)) { PutAll(); }
    void PutAll() {
        // Volume numbers start at one: Volumes[0] goes in as volume 1, Volumes[1] as volume 2.
        for (size_t i = 0; i < Volumes.size(); ++i)
            Files.Put(package::VolumeFileName(First, static_cast<int32_t>(i + 1)), Volumes[i]);
    }
    package::Package& Open() {
        // A second Open replaces the package, so a reference returned by an earlier call no longer
        // holds.
        Package = std::make_unique<package::Package>(Files, Prompt, First);
        Package->OpenPackage();
        return *Package;
    }
};

TEST(VolumeSeal, ASplitPackageCarriesTheDigestOfItsLaterVolumesBeforeItsData) {
    auto draft = writer_test::FullDraft(4096, 20000);
    SealedPackage sealed(package::writer::WritePackage(draft));
    // With three volumes the digest covers at least two later ones, so their order and boundaries
    // count too.
    ASSERT_GE(sealed.Volumes.size(), 3u);
    package::Package& package = sealed.Open();
    EXPECT_EQ(package.DataOffset, draft.Bootstrap.size() + package::VolumeSealSize);
    std::optional<package::VolumeSeal> seal = package::ReadVolumeSeal(package);
    ASSERT_TRUE(seal);
    EXPECT_EQ(seal->Volumes, sealed.Volumes.size());
    base::Sha256 expected;
    // The loop starts at 1 because the first volume holds the seal itself and stays out of the
    // digest.
    for (size_t i = 1; i < sealed.Volumes.size(); ++i) {
        std::string length(8, '\0');
        // The length goes in as eight bytes, lowest first: 4096 becomes 00 10 and six zeros.
        // Hashing it before the bytes fixes where each volume ends, so bytes moved across a
        // boundary change the digest.
        for (int b = 0; b < 8; ++b) length[b] = static_cast<char>(uint64_t(sealed.Volumes[i].size()) >> (8 * b));
        expected.Update(length);
        expected.Update(sealed.Volumes[i]);
    }
    EXPECT_EQ(seal->Digest, expected.Final());
    EXPECT_NO_THROW(package::CheckSealedVolumes(package));
    // One file has nothing to seal.
    SealedPackage single(package::writer::WritePackage(writer_test::FullDraft(0, 20000)));
    // Open has to run here, since the next check uses the package it stores.
    EXPECT_FALSE(package::ReadVolumeSeal(single.Open()));
    EXPECT_NO_THROW(package::CheckSealedVolumes(*single.Package));
}

TEST(VolumeSeal, AChangedLaterVolumeIsADamagedPackage) {
    const std::vector<std::string> volumes = package::writer::WritePackage(writer_test::FullDraft(4096, 20000));
    const struct {
        const char* What;
        std::function<void(std::vector<std::string>&)> Change;
    } cases[] = {
        {"a byte of volume 2", [](auto& v) { v[1][100] ^= 1; }},
        {"the last volume cut", [](auto& v) { v.back().pop_back(); }},
        {"the last volume longer", [](auto& v) { v.back() += "x"; }},
        {"volumes 2 and 3 swapped", [](auto& v) { std::swap(v[1], v[2]); }},
    };
    // Each case changes its own copy and leaves volume 1 as written, so the seal that is checked
    // stays the same.
    for (const auto& c : cases) {
        std::vector<std::string> changed = volumes;
        c.Change(changed);
        SealedPackage sealed(changed);
        try {
            package::CheckSealedVolumes(sealed.Open());
            ADD_FAILURE() << "accepted: " << c.What;
        } catch (const base::EDamagedPackage& e) {
            EXPECT_NE(std::string(e.what()).find(First), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("not those its signed first file was built with"), std::string::npos)
                << e.what();
        }
    }
}

TEST(VolumeSeal, AMissingVolumeIsAskedForAsReadingAsksForIt) {
    SealedPackage sealed(package::writer::WritePackage(writer_test::FullDraft(4096, 20000)));
    // The constructor has already put every volume in, so the file system is replaced and refilled
    // without volume 2 before the package is opened.
    sealed.Files = test_support::MemoryFileSystem();
    for (size_t i = 0; i < sealed.Volumes.size(); ++i)
        if (i != 1) sealed.Files.Put(package::VolumeFileName(First, static_cast<int32_t>(i + 1)), sealed.Volumes[i]);
    // The answer to the prompt puts the volume at the very path asked for, and the check then goes
    // on.
    sealed.Prompt.OnAsk = [&](int32_t number, const std::string& path) {
        EXPECT_EQ(number, 2);
        sealed.Files.Put(path, sealed.Volumes[1]);
    };
    EXPECT_NO_THROW(package::CheckSealedVolumes(sealed.Open()));
    // One entry means the volume was asked for once and no other was missed.
    EXPECT_EQ(sealed.Prompt.Asked, std::vector<int32_t>{2});
}

}  // namespace
