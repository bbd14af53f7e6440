// The command line as users meet it: exit codes and messages, a split build
// dumped back with every file checked, and a dump that misses a volume.
#ifdef COBBLE_HAVE_VPACK
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "package/writer/writer.h"
#include "tests/support/raw_package.h"
#include "tests/support/temp_folder.h"
#include "tools/vpack/commands.h"
#include "tools/vpack/host_files.h"
#include "tools/vpack/progress_bar.h"

namespace {

struct Outcome {
    int Code;
    std::string Out, Err;
};

// Runs vpack inside the test process and catches its two streams apart, so a message sent to the
// wrong one is noticed.
Outcome Vpack(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = vpack::RunVpack(args, out, err);
    return {code, out.str(), err.str()};
}

// The tests only read this manifest. One case names it as the output too and relies on vpack
// refusing that.
const std::string Sample = std::string(VPACK_SAMPLES_DIR) + "/demo/manifest.toml";

// VPACK_RUNTIME for the life of the object.
class ScopedRuntimeFolder {
public:
    // The last argument makes setenv replace a value that is already there. The environment
    // belongs to the whole process, so the other tests see the folder while the object lives.
    explicit ScopedRuntimeFolder(const std::string& folder) { setenv("VPACK_RUNTIME", folder.c_str(), 1); }
    // Removes the variable instead of putting an earlier value back, so two of these objects must
    // not be nested.
    ~ScopedRuntimeFolder() { unsetenv("VPACK_RUNTIME"); }
};

// Code 2 stands for a command line that cannot be accepted, code 1 for a command that was
// understood but failed, and 0 for success.
TEST(VpackCli, ExitCodesAndMessagesSayWhatFailed) {
    test_support::TempFolder folder{"cobble-vpack-"};
    const std::string out = folder / "setup.exe";
    // The sample names no uninstaller: vpack finds UnVantle.exe in the
    // runtime folder its environment names (no bootstrap there: a build
    // fails unless it asks for the bare stub).
    folder.Write("runtime/UnVantle.exe", "MZ our uninstaller");
    ScopedRuntimeFolder runtime(folder / "runtime");
    folder.Write("not-a-package.txt", "hello");
    // Neither new nor new/folder exists, so the case that builds there also shows that vpack
    // creates the folders of its output.
    const std::string nested = folder / "new/folder/setup.exe";
    // The order matters: the cases share one folder, and those that dump the output need the build
    // with volumes of 4096 bytes, which stands before them. Cases that expect a failed build to
    // the same path come earlier.
    const struct {
        std::vector<std::string> Args;
        int Code;
        std::string Says;  // in the output for code 0, in the errors otherwise
    } cases[] = {
        {{"--help"}, 0, "vpack build MANIFEST -o OUTPUT"},
        {{}, 2, "no command given"},
        {{"frob"}, 2, "unknown command frob"},
        {{"build", "-o", out}, 2, "build needs a manifest"},
        {{"build", Sample}, 2, "build needs -o OUTPUT"},
        {{"build", Sample, "-o", out, "--volume-size", "12Q"}, 2, "not 12Q"},
        {{"build", Sample, "-o", out, "--fast"}, 2, "unknown option --fast"},
        {{"dump"}, 2, "dump needs a package"},
        {{"build", folder / "none.toml", "-o", out}, 1, "Cannot open the manifest"},
        {{"build", Sample, "-o", out, "--volume-size", "2K", "--no-bootstrap"},
         1,
         "must lie in the first volume of 2048 bytes"},
        {{"dump", folder / "none.exe"}, 1, "cannot find the file specified.\n  open of " + folder / "none.exe"},
        {{"build", Sample, "-o", out, "--volume-size", "3000M"}, 2, "not 3000M"},
        {{"--version"}, 0, "vpack 1.0.0"},
        {{"build", Sample, "-o", out}, 1, "No bootstrap.exe was found to build " + out},
        {{"build", Sample, "-o", out, "--no-bootstrap", "--runtime", folder / "runtime"}, 2, "exclude each other"},
        {{"build", Sample, "-o", Sample, "--no-bootstrap"}, 1, "The output " + Sample + " is "},
        {{"dump", folder / "not-a-package.txt"},
         1,
         "vpack dump: " + folder / "not-a-package.txt" +
             " is no setup package: it does not begin as a program (MZ).\n"},
        {{"build", Sample, "-o", nested, "--no-bootstrap"}, 0, "1 volume"},
        {{"build", Sample, "-o", out, "--volume-size", "4096", "--no-bootstrap"}, 0, "1 volume"},
        {{"dump", out}, 0, "Components (4)"},
        {{"dump", "--json", out}, 0, "\"ProductName\": \"Cobblestow Demo\""},
        {{"dump", "--json", out}, 0, "\"Dependencies\": [\n        3\n      ]"},
        {{"dump", "--json", out}, 0, "\"ReleaseDate\": \"45413\",\n  \"ReleaseDateIso\": \"2024-05-01\","},
        {{"dump", out}, 0, "\"45413\" (2024-05-01)"},
    };
    // The checks do not stop the loop, so one wrong case still lets the later ones run. If the
    // build of the dumped package fails, the dumps after it fail as well.
    for (const auto& c : cases) {
        Outcome r = Vpack(c.Args);
        SCOPED_TRACE(r.Out + r.Err);
        EXPECT_EQ(r.Code, c.Code);
        EXPECT_NE((c.Code == 0 ? r.Out : r.Err).find(c.Says), std::string::npos);
    }
}

// A runtime folder given relative to where vpack runs: its bootstrap and its
// uninstaller are both found there, not beside the manifest.
TEST(VpackCli, ARelativeRuntimeFolderIsTheWorkingFoldersOwn) {
    test_support::TempFolder folder{"cobble-vpack-"};
    folder.Write("runtime/UnVantle.exe", "MZ our uninstaller");
    // Exactly MinimalBootstrapSize bytes: two for "MZ" and the rest filled with B, a pattern that
    // can be recognised at the start of the package.
    folder.Write("runtime/bootstrap.exe", "MZ" + std::string(package::writer::MinimalBootstrapSize - 2, 'B'));
    std::string relative = std::filesystem::relative(folder / "runtime").string();
    // With an absolute path the test would pass without showing anything about the working folder.
    ASSERT_NE(relative.front(), '/');
    Outcome built = Vpack({"build", Sample, "-o", folder / "setup.exe", "--runtime", relative});
    ASSERT_EQ(built.Code, 0) << built.Err;
    std::string setup = vpack::ReadHostFile(folder / "setup.exe");
    // The B bytes prove that the package begins with the bootstrap of the relative folder.
    EXPECT_EQ(setup.substr(0, 4), "MZBB");
    EXPECT_NE(Vpack({"dump", folder / "setup.exe"}).Out.find("UnVantle.exe"), std::string::npos);
}

// Writing the package over one of its inputs would destroy it (a source
// file truncated while it is read): refused before anything is written,
// however the path is spelled.
TEST(VpackCli, AnOutputThatIsAnInputOfTheBuildIsRefusedBeforeAnythingIsWritten) {
    test_support::TempFolder folder{"cobble-vpack-"};
    folder.Write("data.txt", "the data");
    // The volumes after setup.exe are called setup.002, setup.003 and so on, so a build to
    // setup.exe could overwrite this source.
    folder.Write("setup.002", "a source named like a volume");
    folder.Write("u.exe", "uninstaller");
    folder.Write("runtime/bootstrap.exe", "MZ" + std::string(package::writer::MinimalBootstrapSize - 2, 'B'));
    // In the raw string both backslashes reach the TOML parser, which reads them as one.
    std::string manifest = folder.Write("m.toml", R"(
[package]
uninstaller = "u.exe"
[product]
name = "Safe"
release_date = 45000
[folders]
app = "%PROGRAMFILES%\\Safe"
[[components]]
name = "All"
[[components.folders]]
name = "%APPFOLDER%"
entries = [{ file = "data.txt" }, { file = "setup.002" }]
)");
    // Gives the manifest a second name. A comparison of the paths as text would miss that writing
    // to link.toml destroys m.toml.
    std::filesystem::create_symlink(folder / "m.toml", folder / "link.toml");
    const std::string runtime = folder / "runtime";
    // Victim is the file that would be lost, which can differ from the path given with -o: the
    // link stands for m.toml, and setup.exe endangers setup.002.
    const struct {
        std::vector<std::string> Options;
        std::string Victim, Says;
    } cases[] = {
        {{"-o", folder / "runtime/../data.txt", "--runtime", runtime}, "data.txt", "an input of the build"},
        {{"-o", folder / "link.toml", "--runtime", runtime}, "m.toml", "an input of the build"},
        {{"-o", folder / "u.exe", "--runtime", runtime}, "u.exe", "an input of the build"},
        {{"-o", folder / "runtime/bootstrap.exe", "--runtime", runtime},
         "runtime/bootstrap.exe",
         "an input of the build"},
        {{"-o", folder / "setup.exe", "--runtime", runtime}, "setup.002", "has the name of a volume of"},
    };
    for (const auto& c : cases) {
        // The content is taken before the build and compared afterwards, since an error message
        // alone does not prove that the file was left untouched.
        std::string before = vpack::ReadHostFile(folder / c.Victim);
        std::vector<std::string> args{"build", manifest};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        Outcome r = Vpack(args);
        SCOPED_TRACE(r.Out + r.Err);
        EXPECT_EQ(r.Code, 1);
        EXPECT_NE(r.Err.find(c.Says), std::string::npos);
        EXPECT_EQ(vpack::ReadHostFile(folder / c.Victim), before);
    }
    // Only the last case has setup.exe as its output. Its absence shows that the clash with
    // setup.002 was found before the first volume was written.
    EXPECT_FALSE(std::filesystem::exists(folder / "setup.exe"));
}

// On a terminal a build shows files and bytes done and a bar, redrawn in
// place and cleared at the end; elsewhere it shows nothing.
TEST(VpackCli, ProgressShowsOnATerminalOnly) {
    // 1572864 of 10485760 bytes is 15%, and 15% of the 20 cells of the bar is 3 marks. The
    // percentage follows the bytes: by files, 3 of 12 would give 25%.
    EXPECT_EQ(vpack::ProgressLine({3, 12, 1572864, 10485760}),
              "  3/12 files  1.5 MiB of 10.0 MiB  [###                 ]  15%");
    // A total of 0 counts as finished, so an empty build shows a full bar instead of dividing by
    // zero.
    EXPECT_EQ(vpack::ProgressLine({0, 0, 0, 0}), "  0/0 files  0.0 KiB of 0.0 KiB  [####################] 100%");
    test_support::TempFolder folder{"cobble-vpack-"};
    folder.Write("runtime/UnVantle.exe", "MZ our uninstaller");
    ScopedRuntimeFolder runtime(folder / "runtime");
    // The second round builds over the setup.exe of the first, so an output left by an earlier
    // build must not be refused.
    for (bool terminal : {false, true}) {
        std::ostringstream out, err;
        ASSERT_EQ(vpack::RunVpack({"build", Sample, "-o", folder / "setup.exe", "--no-bootstrap"}, out, err, terminal),
                  0);
        if (!terminal) {
            EXPECT_EQ(err.str(), "");
            continue;
        }
        EXPECT_NE(err.str().find("\r  5/5 files"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("100%"), std::string::npos);
        EXPECT_TRUE(err.str().ends_with("\r")) << "the line is cleared";
    }
}

TEST(VpackCli, ASplitPackageDumpsWithEveryFileCheckedUntilAVolumeIsMissing) {
    test_support::TempFolder folder{"cobble-vpack-"};
    // Noise hardly compresses, so the size of the package stays predictable: seven volumes of 4096
    // bytes hold 28672 bytes, too few for 30000, and an eighth is needed. Data that repeats itself
    // could shrink into fewer volumes.
    folder.Write("big.dat", test_support::NoiseBytes(30000, 5));
    folder.Write("u.exe", "uninstaller");
    std::string manifest = folder.Write("m.toml", R"(
[package]
uninstaller = "u.exe"
[product]
name = "Split"
release_date = 45000
[folders]
app = "%PROGRAMFILES%\\Split"
[[components]]
name = "All"
[[components.folders]]
name = "%APPFOLDER%"
entries = [{ file = "big.dat" }]
)");
    Outcome built = Vpack({"build", manifest, "-o", folder / "setup.exe", "--volume-size", "4K", "--no-bootstrap"});
    ASSERT_EQ(built.Code, 0) << built.Err;
    // setup.exe is volume 1, so setup.008 is the eighth.
    EXPECT_NE(built.Out.find(folder / "setup.008"), std::string::npos) << built.Out;

    Outcome dumped = Vpack({"dump", "--json", folder / "setup.exe"});
    EXPECT_EQ(dumped.Code, 0) << dumped.Err;
    EXPECT_NE(dumped.Out.find("\"VolumeSize\": 4096"), std::string::npos);
    EXPECT_NE(dumped.Out.find("\"FileNames\": [\n    \"big.dat\",\n    \"u.exe\"\n  ]"), std::string::npos);
    // One result for each entry of FileNames, in the same order; the uninstaller is checked like
    // the component's file.
    EXPECT_NE(dumped.Out.find("\"FileChecks\": [\n    \"ok\",\n    \"ok\"\n  ]"), std::string::npos);

    // Removes a volume from the middle. Without the file checks the dump still succeeds, so it
    // does not need this volume for what it lists; with them it has to read the data of big.dat
    // and must name the volume it misses.
    std::filesystem::remove(folder / "setup.004");
    EXPECT_EQ(Vpack({"dump", "--no-verify", folder / "setup.exe"}).Code, 0);
    Outcome missing = Vpack({"dump", folder / "setup.exe"});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find("Volume 4 of the package is missing: " + folder / "setup.004"), std::string::npos)
        << missing.Err;
}

}  // namespace
#endif
