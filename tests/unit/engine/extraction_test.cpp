// Putting files in place: the old file survives every failure, and a file in
// use is replaced at the next restart.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "base/le_bytes.h"
#include "engine/core/messages.h"
#include "platform/sandbox/pending_renames.h"
#include "tests/support/sandbox/product_draft.h"
#include "tests/support/sandbox/sandbox_machine.h"

namespace engine_test {
namespace {

using engine::FileOutcome;
using engine::InstallationResult;

// AppFolder is joined on through a temporary std::string because a plain character constant cannot
// be added to a literal; tests compare this exact spelling with the paths in the results.
const std::string DataPath = std::string(AppFolder) + "\\Data\\data.bin";
const std::string DataFolder = std::string(AppFolder) + "\\Data";
// 21 bytes that differ from the draft's data, so reading them back after a run proves that the
// installed file was not touched.
const std::string OldData = "the data of release 1";

// GoogleTest builds a new fixture object for each test, so a change to the draft, the machine or
// the run stays within one test. Tests that loop over several cases make their own machine and run
// for each round instead.
class Extraction : public ::testing::Test {
protected:
    SandboxMachine machine;
    InstallRun run;
    package::writer::PackageDraft draft = ProductDraft();

    std::string NewData() const { return draft.Files[file::Data].Data; }

    // Prepares the draft only when the test has not already set run.Package, so a package damaged
    // by hand is installed as it is. It follows that a change to the draft after that point has no
    // effect, and that the prompt is used only when the preparing happens here.
    void Run(package::VolumePrompt* prompt = nullptr) {
        if (!run.Package) run.Package = Prepare(machine, machine.WritePackage(draft), prompt);
        Install(machine, run);
    }
    // Returns a reference into run.State, valid as long as FileResults is not changed. Paths are
    // compared byte by byte, so the case must match too; a missing result throws, which fails the
    // test instead of comparing against nothing.
    const engine::FileResult& ResultFor(const std::string& path) {
        for (const auto& result : run.State.FileResults)
            if (result.Path == path) return result;
        throw std::runtime_error("no result for " + path);
    }
    // Picks out names that begin with "vnt", the start of the name under which new data are
    // written before they take the destination's place. An empty answer after a run means that
    // nothing was left behind.
    std::vector<std::string> TemporaryFiles(const std::string& folder) {
        std::vector<std::string> found;
        for (const std::string& name : machine.List(folder))
            if (name.starts_with("vnt")) found.push_back(name);
        return found;
    }
    // The package written over an old data file and prepared: its path and
    // bytes, for a test to change and prepare again (PrepareAgain).
    struct Image {
        std::string Path;
        std::string Bytes;
    };
    // Prepares the package once while it is still sound, so that a test can take positions, sizes
    // and CRCs from run.Package->Files and work out which bytes of the image to change.
    Image WriteOverOldData() {
        machine.Write(DataPath, OldData);
        std::string path = machine.WritePackage(draft);
        run.Package = Prepare(machine, path);
        return {path, *machine.Read(path)};
    }
    // Replaces run.Package, so a reference taken into the earlier one, such as its file table,
    // must not be used afterwards. Work out all offsets before this call.
    void PrepareAgain(const Image& image) {
        machine.Write(image.Path, image.Bytes);
        run.Package = Prepare(machine, image.Path);
    }
    // The texts come from the prepared package, so run.Package must be set before this or Prompted
    // is called.
    engine::Messages Messages() { return engine::Messages(run.Package->Header.Texts); }
    std::string Prompted(const std::string& message) {
        return Messages().ContinuePrompt("Brindle Works Tallyman 2.0", message);
    }
};

// Both ways a destination cannot be replaced now lead to the same schedule.
TEST_F(Extraction, ADestinationInUseOrReadOnlyGetsTheDataBesideItAndARenameAtRestart) {
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "held open");
        // Each round needs a machine of its own: the first round leaves a scheduled rename and a
        // temporary file that would spoil the count of pending operations in the second.
        SandboxMachine fresh;
        InstallRun attempt;
        fresh.Write(DataPath, OldData);
        // Declared after the machine, so it is destroyed before it, and kept outside the branch so
        // that the file stays open during the whole installation.
        std::unique_ptr<platform::WritableFile> holder;
        if (readOnly) {
            ASSERT_TRUE(fresh.Files().SetAttributes(DataPath, platform::attr::ReadOnly));
        } else {
            // Sharing for reading only lets others read the old file but not write, delete or
            // replace it while this handle is open.
            auto held =
                fresh.Files().OpenForWriting(DataPath, platform::Disposition::OpenExisting, platform::share::Read);
            ASSERT_TRUE(held);
            holder = std::move(*held);
        }
        attempt.Package = Prepare(fresh, fresh.WritePackage(draft));
        Install(fresh, attempt);
        ASSERT_EQ(attempt.Result, InstallationResult::Done);
        EXPECT_TRUE(attempt.Ui.Shown.empty());

        const engine::FileResult* result = nullptr;
        for (const auto& r : attempt.State.FileResults)
            if (r.Path == DataPath) result = &r;
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Outcome, FileOutcome::Scheduled);
        // The temporary file lies in the destination's own folder, so the rename at restart stays
        // on one volume and needs no copying.
        EXPECT_TRUE(result->WrittenPath.starts_with(DataFolder + "\\vnt")) << result->WrittenPath;
        EXPECT_TRUE(result->WrittenPath.ends_with(".tmp"));
        EXPECT_EQ(fresh.Read(result->WrittenPath), NewData());
        // Until the restart both versions exist side by side: the new data under the temporary
        // name, the old under the real one.
        EXPECT_EQ(fresh.Read(DataPath), OldData);
        EXPECT_TRUE(attempt.Package->Finish.FinishFlags & package::finish::RestartWindows);

        const auto& pending = fresh.Files().PendingOperations();
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].From, result->WrittenPath);
        EXPECT_EQ(pending[0].To, DataPath);
        EXPECT_TRUE(pending[0].ReplaceExisting);
    }
}

TEST_F(Extraction, TheScheduleIsWhereWindowsKeepsItWithTheReplaceMark) {
    machine.Write(DataPath, OldData);
    // The handle stays open to the end of the test, which forces the scheduled way during Run.
    auto held = machine.Files().OpenForWriting(DataPath, platform::Disposition::OpenExisting, platform::share::Read);
    ASSERT_TRUE(held);
    Run();
    auto key = machine.Host().Registry.Open(platform::RootKey::LocalMachine, platform::sandbox::SessionManagerKey,
                                            platform::KeyAccess::Query);
    ASSERT_TRUE(key);
    auto value = (*key)->QueryValue(platform::sandbox::PendingRenamesValue, 1 << 20);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Type, platform::regtype::MultiSz);
    // One rename takes two strings, the source and then the destination, so a single scheduled
    // file gives exactly two.
    std::vector<std::string> strings = platform::sandbox::MultiStrings(value->Data);
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0], "\\??\\" + ResultFor(DataPath).WrittenPath);
    // The "!" before the destination allows an existing file to be replaced; without it the rename
    // at restart would fail, as the old file is still there.
    EXPECT_EQ(strings[1], "!\\??\\" + DataPath);
}

TEST_F(Extraction, AFileWaitingForTheRestartIsNotRegistered) {
    const std::string library = std::string(CommonFolder) + "\\brindle.dll";
    machine.Write(library, "MZ release 1");
    // In the high word 0x1421 the year bits are 10, counted from 1980, then month 1 and day 1; the
    // low word 0 is midnight.
    ASSERT_TRUE(machine.Files().SetDosDateTime(library, 0x14210000));  // 1 January 1990: older
    auto held = machine.Files().OpenForWriting(library, platform::Disposition::OpenExisting, platform::share::Read);
    ASSERT_TRUE(held);
    Run();
    EXPECT_EQ(ResultFor(library).Outcome, FileOutcome::Scheduled);
    // The library's path still holds the old release at this point, so registering it now would
    // register the wrong file.
    EXPECT_TRUE(run.State.RegistrationList.empty());
}

TEST_F(Extraction, AWrittenFileCarriesThePackageDateAndIsRegisteredWhenAsked) {
    Run();
    const std::string library = std::string(CommonFolder) + "\\brindle.dll";
    EXPECT_EQ(machine.Read(library), draft.Files[file::Library].Data);
    EXPECT_EQ(machine.Files().DosDateTime(library), static_cast<uint32_t>(PackageDate));
    EXPECT_EQ(machine.Files().DosDateTime(DataPath), static_cast<uint32_t>(PackageDate));
    EXPECT_EQ(run.State.RegistrationList, std::vector<std::string>{library});
    EXPECT_TRUE(TemporaryFiles(DataFolder).empty());
}

// Overwrites four bytes in place, lowest byte first, and never lengthens the string; at + 4 must
// not lie beyond its end.
void PutLe32(std::string& bytes, size_t at, uint32_t value) { base::StoreLe32(&bytes[at], value); }
uint32_t Le32At(const std::string& bytes, size_t at) { return base::LoadLe32(&bytes[at]); }

// Where the file table keeps the CRC-32 of file `n` in the package image: the
// only place that holds its value. Its size lies one table earlier.
size_t CrcOffset(const std::string& image, const package::FileTable& table, uint32_t n) {
    std::string value(4, '\0');
    PutLe32(value, 0, table.FileCrcs[n]);
    // Looks for the CRC's four bytes in the whole image, so the test needs no knowledge of where
    // the table begins.
    size_t at = image.find(value);
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns one. The caller therefore goes on even when this fails.
    EXPECT_NE(at, std::string::npos);
    // A second match would leave open which of the two is the table entry, and the test might
    // damage something else.
    EXPECT_EQ(image.find(value, at + 1), std::string::npos) << "the CRC value is not unique in the package";
    return at;
}
size_t SizeOffset(const std::string& image, const package::FileTable& table, uint32_t n) {
    // Both tables have one 4-byte entry for each file in the same order, so going back by one
    // table keeps the index: with 5 files, the size lies 20 bytes before the CRC.
    return CrcOffset(image, table, n) - 4 * table.Count();
}

// A file table that gives a product file the start-up files' position -1,
// or another position before the package: the file's data are damaged, and
// the prompt says so in the system's words, not the library's.
TEST_F(Extraction, AFileTableThatMisplacesAFileNamesItAsDamaged) {
    // Read as signed 32-bit numbers these are -1 and -256.
    for (uint32_t position : {0xFFFFFFFFu, 0xFFFFFF00u}) {
        SCOPED_TRACE(position);
        SandboxMachine fresh;
        InstallRun attempt;
        fresh.Write(DataPath, OldData);
        std::string path = fresh.WritePackage(draft);
        attempt.Package = Prepare(fresh, path);
        std::string bytes = *fresh.Read(path);
        // Refers into the package that is replaced below, so it is used only for the offset and
        // not after the second Prepare.
        const package::FileTable& table = attempt.Package->Files;
        // Five tables of 4-byte entries lie between a file's position and its CRC, hence 20 bytes
        // for each file. The ASSERT after preparing again confirms that the right entry was hit.
        PutLe32(bytes, CrcOffset(bytes, table, file::Data) - 20 * table.Count(), position);
        fresh.Write(path, bytes);
        attempt.Package = Prepare(fresh, path);
        ASSERT_EQ(static_cast<uint32_t>(attempt.Package->Files.FileDataPos[file::Data]), position);
        // Yes to the question whether to continue: the run reaches its end and reports Done
        // although this one file was not replaced.
        attempt.Ui.DefaultAnswer = true;
        Install(fresh, attempt);

        engine::Messages messages(attempt.Package->Header.Texts);
        ASSERT_EQ(attempt.Ui.Shown.size(), 1u);
        EXPECT_EQ(attempt.Ui.Shown[0].Text,
                  messages.ContinuePrompt("Brindle Works Tallyman 2.0",
                                          messages.DamagedFile(DataPath, "Brindle Works (http://brindle.example)")));
        EXPECT_EQ(fresh.Read(DataPath), OldData);
        EXPECT_EQ(attempt.Result, InstallationResult::Done);
    }
}

// The damage cases: the data fail their zlib check, the block's stretch ends
// before its zlib stream does, the block is stored as empty, or a sound zlib
// stream holds other data than the file table's size and CRC-32 say.
enum class Damage { ChangedByte, ShortStretch, PresetDictionary, EmptyBlock, SizeTooLarge, SizeTooSmall, OtherCrc };

// The parameter picks the damage; the fixture's helpers are the same as for the plain tests.
class DamagedData : public Extraction, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedData, KeepsTheOldFileAndNamesTheFileAndThePublisher) {
    Image image = WriteOverOldData();
    std::string& bytes = image.Bytes;
    const package::FileTable& table = run.Package->Files;
    // The block begins here with its 4-byte length; the zlib stream follows at + 4.
    int32_t at = table.FileDataPos[file::Data];
    // The cases below rely on this size: two of them write 204800 plus or minus 1, and ChangedByte
    // reaches 150 KiB into the stream, which must be longer than that.
    ASSERT_EQ(table.FileSizes[file::Data], 200 * 1024);
    switch (GetParam()) {
        // XOR with a value other than 0 changes the byte whatever it held.
        case Damage::ChangedByte: bytes[at + 4 + 150 * 1024] ^= 0x55; break;
        // This is the length's second byte, worth 256 each: 0x00032105 becomes 0x00032005. It must
        // not be 0 beforehand, or it would wrap to 255 and lengthen the stretch.
        case Damage::ShortStretch: bytes[at + 1] = static_cast<char>(bytes[at + 1] - 1); break;  // 256 bytes fewer
        case Damage::PresetDictionary:  // the header 78 BB: zlib asks for a dictionary, again and again
            // 0x78BB is 30907, or 31 * 997, so the header passes zlib's own check, and bit 0x20 of
            // the second byte is the one that calls for a dictionary.
            bytes[at + 4] = '\x78';
            bytes[at + 5] = '\xBB';
            break;
        // Length 0 is damage only because the file table still promises 204800 bytes; with a size
        // of 0 it is a proper empty file.
        case Damage::EmptyBlock: PutLe32(bytes, at, 0); break;
        case Damage::SizeTooLarge: PutLe32(bytes, SizeOffset(bytes, table, file::Data), 200 * 1024 + 1); break;
        case Damage::SizeTooSmall: PutLe32(bytes, SizeOffset(bytes, table, file::Data), 200 * 1024 - 1); break;
        case Damage::OtherCrc: {
            size_t crcAt = CrcOffset(bytes, table, file::Data);
            // Flips a single bit, so the stream and the size stay right and only the CRC
            // comparison can find the difference.
            PutLe32(bytes, crcAt, Le32At(bytes, crcAt) ^ 0x00010000);
            break;
        }
    }
    PrepareAgain(image);
    run.Ui.DefaultAnswer = true;
    Run();

    // Exactly one prompt also shows that the other files went in without complaint.
    ASSERT_EQ(run.Ui.Shown.size(), 1u);
    EXPECT_TRUE(run.Ui.Shown[0].IsPrompt);
    EXPECT_EQ(run.Ui.Shown[0].Title, WindowCaption);
    EXPECT_EQ(run.Ui.Shown[0].Text,
              Prompted(Messages().DamagedFile(DataPath, "Brindle Works (http://brindle.example)")));
    EXPECT_EQ(machine.Read(DataPath), OldData);
    EXPECT_TRUE(TemporaryFiles(DataFolder).empty());
    EXPECT_EQ(ResultFor(DataPath).Outcome, FileOutcome::Failed);
    EXPECT_EQ(run.Result, InstallationResult::Done);
    // Done says only that the run was not broken off; this flag is what records that a file failed
    // on the way.
    EXPECT_TRUE(run.State.ErrorsOccurred);
}

// Without this the parameterised test would not run. A new kind of damage needs an entry here as
// well as a case in the switch.
INSTANTIATE_TEST_SUITE_P(Every, DamagedData,
                         ::testing::Values(Damage::ChangedByte, Damage::ShortStretch, Damage::PresetDictionary,
                                           Damage::EmptyBlock, Damage::SizeTooLarge, Damage::SizeTooSmall,
                                           Damage::OtherCrc));

// The size and CRC-32 check covers every byte of a file's data, so zlib's own
// Adler-32 sum is not checked: a stream whose data are whole installs them,
// whatever its last four bytes say.
TEST_F(Extraction, TheDataDecideNotTheStreamsOwnCheckSum) {
    Image image = WriteOverOldData();
    std::string& bytes = image.Bytes;
    size_t at = static_cast<size_t>(run.Package->Files.FileDataPos[file::Data]);
    // Skips the 4-byte length and then the stream itself, so this is one past the stream's last
    // byte.
    size_t streamEnd = at + 4 + Le32At(bytes, at);
    bytes[streamEnd - 1] ^= 0x5A;  // the Adler-32 sum's last byte
    PrepareAgain(image);
    Run();

    // The text after << is evaluated only when the check fails, so Shown[0] is not read while the
    // list is empty.
    EXPECT_TRUE(run.Ui.Shown.empty()) << run.Ui.Shown[0].Text;
    EXPECT_EQ(ResultFor(DataPath).Outcome, FileOutcome::Written);
    EXPECT_EQ(machine.Read(DataPath), NewData());
}

// A block whose length is 0 stores an empty file, with nothing behind the
// length; the old file is replaced by the empty one without a word.
TEST_F(Extraction, ABlockOfLengthZeroIsAnEmptyFile) {
    const std::string manual = std::string(AppFolder) + "\\Help\\manual.HLP";
    draft.Files[file::Manual].Data = "";
    machine.Write(manual, "the old manual");
    std::string path = machine.WritePackage(draft);
    run.Package = Prepare(machine, path);
    std::string bytes = *machine.Read(path);
    // Sets the length by hand, so the test does not depend on how the writer stores empty data.
    PutLe32(bytes, run.Package->Files.FileDataPos[file::Manual], 0);
    machine.Write(path, bytes);
    run.Package = Prepare(machine, path);
    // The table must agree that the file is empty; this is what sets the case apart from
    // Damage::EmptyBlock.
    ASSERT_EQ(run.Package->Files.FileSizes[file::Manual], 0);
    Run();

    EXPECT_TRUE(run.Ui.Shown.empty()) << run.Ui.Shown[0].Text;
    EXPECT_EQ(run.Result, InstallationResult::Done);
    EXPECT_EQ(ResultFor(manual).Outcome, FileOutcome::Written);
    EXPECT_EQ(machine.Read(manual), "");
    EXPECT_EQ(machine.Files().DosDateTime(manual), static_cast<uint32_t>(PackageDate));
    EXPECT_EQ(machine.Read(DataPath), NewData());
}

TEST_F(Extraction, AFullDiskKeepsTheOldFileAndNamesTheFile) {
    machine.Write(DataPath, OldData);
    run.Package = Prepare(machine, machine.WritePackage(draft));
    machine.Files().SetDiskLimit(0);
    (void)machine.Files().FreeSpace("C:\\");
    // Room for everything but the 200 KiB of data.bin.
    uint64_t used = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(machine.HostPath("C:\\")))
        if (entry.is_regular_file()) used += entry.file_size();
    // Leaves 102400 bytes free, while data.bin needs 204800. The package was written before the
    // counting, so it is part of the used space and takes nothing from the rest.
    machine.Files().SetDiskLimit(used + 100 * 1024);
    run.Ui.DefaultAnswer = true;
    Run();

    ASSERT_EQ(run.Ui.Shown.size(), 1u);
    EXPECT_EQ(run.Ui.Shown[0].Text, Prompted(Messages().UnwritableFile(DataPath)));
    EXPECT_EQ(machine.Read(DataPath), OldData);
    EXPECT_TRUE(TemporaryFiles(DataFolder).empty());
    // The smaller library still fits, so one file that cannot be written does not stop the others.
    EXPECT_EQ(machine.Read(std::string(CommonFolder) + "\\brindle.dll"), draft.Files[file::Library].Data);
}

TEST_F(Extraction, AVolumeTheUserGivesUpOnKeepsTheOldFile) {
    draft.VolumeSize = 64 * 1024;
    machine.Write(DataPath, OldData);
    std::string path = machine.WritePackage(draft);
    run.Package = Prepare(machine, path);
    std::string third = package::VolumeFileName(path, 3);
    // Makes sure that the package really reaches a third volume; removing a file that does not
    // exist would pass silently and leave nothing to test.
    ASSERT_TRUE(machine.Exists(third));
    std::filesystem::remove(machine.HostPath(third));
    run.Ui.DefaultAnswer = true;
    Run();

    ASSERT_EQ(run.Ui.Shown.size(), 1u);
    EXPECT_EQ(run.Ui.Shown[0].Text,
              Prompted(Messages().DamagedFile(DataPath, "Brindle Works (http://brindle.example)")));
    EXPECT_EQ(machine.Read(DataPath), OldData);
    EXPECT_TRUE(TemporaryFiles(DataFolder).empty());
}

// Each volume is asked for once, in order, wherever the file table put the
// data of the uninstaller, which is installed first.
TEST_F(Extraction, EachVolumeIsAskedForOnceInOrderWhereverTheDataLie) {
    class PuttingBack : public package::VolumePrompt {
    public:
        PuttingBack(SandboxMachine& machine, std::map<std::string, std::string> kept)
            : machine_(machine), kept_(std::move(kept)) {}
        void AskForVolume(int32_t number, const std::string& path) override {
            // Records every request, even a repeated one or one for a volume that was not removed,
            // so that either would show up in the comparison with the expected list.
            Asked.push_back(number);
            // The check comes first because kept_[path] would add an empty entry for an unknown
            // path and write an empty volume.
            if (kept_.contains(path)) machine_.Write(path, kept_[path]);
        }
        std::vector<int32_t> Asked;

    private:
        SandboxMachine& machine_;
        std::map<std::string, std::string> kept_;
    };
    std::vector<size_t> numberOrder(draft.Files.size());
    std::iota(numberOrder.begin(), numberOrder.end(), size_t{0});  // the uninstaller's data last
    // The empty order leaves the placing to the writer; the other is 0, 1, 2 and so on, the files'
    // own numbers.
    for (const std::vector<size_t>& order : {std::vector<size_t>{}, numberOrder}) {
        SCOPED_TRACE(order.empty() ? "the writer's order" : "the uninstaller's data last");
        SandboxMachine fresh;
        draft.VolumeSize = 64 * 1024;
        draft.DataOrder = order;
        std::string path = fresh.WritePackage(draft);
        std::map<std::string, std::string> kept;
        std::vector<int32_t> volumes;
        // Stops at the first number that has no file. Removing volume n does not disturb the next
        // test for n + 1, and the numbers are collected in rising order, which is the order the
        // requests must follow.
        for (int32_t n = 2; fresh.Exists(package::VolumeFileName(path, n)); ++n) {
            std::string name = package::VolumeFileName(path, n);
            kept[name] = *fresh.Read(name);
            std::filesystem::remove(fresh.HostPath(name));
            volumes.push_back(n);
        }
        ASSERT_GE(volumes.size(), 3u);
        // Declared before the attempt, so it outlives the package that was given its address.
        PuttingBack prompt(fresh, kept);
        InstallRun attempt;
        attempt.Package = Prepare(fresh, path, &prompt);
        Install(fresh, attempt);
        EXPECT_EQ(attempt.Result, InstallationResult::Done);
        EXPECT_EQ(prompt.Asked, volumes);
        EXPECT_EQ(fresh.Read(DataPath), draft.Files[file::Data].Data);
        EXPECT_TRUE(fresh.Exists(std::string(WindowsFolder) + "\\UnVantle.exe"));
    }
}

}  // namespace
}  // namespace engine_test
