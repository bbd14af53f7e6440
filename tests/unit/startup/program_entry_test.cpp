// The program's entry: its one argument, and what it does when the package
// cannot be used.
#include <gtest/gtest.h>

#include "startup/program_entry.h"
#include "tests/unit/startup/setup_fixture.h"

namespace {

using startup_test::SetupRun;

// Calls RunSetup with whole command lines and checks its return value, the message box and what
// remains afterwards. The table holds command lines that are refused with 1 because they name no
// file that can be opened. The later tests name a file that exists and fail further on, at reading
// the package, at showing a startup file and at the DLL's refusal, each with 1603. In every case
// no form may be left in the application.
struct ArgumentCase {
    const char* Name;
    std::vector<std::string> Arguments;
    std::string Message;
};

class EntryArguments : public SetupRun, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(EntryArguments, AreRefusedWithTheFixedMessage) {
    const ArgumentCase& c = GetParam();
    // Writing the file also makes its folder, which gives the Folder case a path that exists but
    // cannot be opened as a file.
    machine.Write("C:\\Setup\\readme.txt", "not a package");  // C:\Setup is a folder
    EXPECT_EQ(startup::RunSetup(c.Arguments, app, services), 1);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    const ui::MessageBoxRequest& box = sim.MessageBoxes()[0].Request;
    EXPECT_EQ(box.Text, c.Message);
    EXPECT_EQ(box.Title, "Halcyra Cobblestow");
    EXPECT_EQ(box.Icon, ui::miError);
    EXPECT_EQ(box.Buttons, ui::mbOK);
    // The arguments are checked before there is a form that could own the box.
    EXPECT_EQ(box.Owner, nullptr);
    EXPECT_TRUE(app.Forms().empty());
}

// The package is the first argument after the program name. In the Folder case the message names
// C:\Setup and ignores "more".
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryArguments,
    ::testing::Values(
        ArgumentCase{"NoArgument",
                     {"setup.exe"},
                     "This executable is part of an installation program and serves no purpose on its own.\rIt "
                     "will be automatically deleted the next time you start your computer."},
        ArgumentCase{"MissingFile", {"setup.exe", "C:\\Setup\\gone.exe"}, "Unable to open file C:\\Setup\\gone.exe"},
        ArgumentCase{"Folder", {"setup.exe", "C:\\Setup", "more"}, "Unable to open file C:\\Setup"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SetupRun, APackageThatCannotBeReadIsReportedAndNothingIsShown) {
    // The file exists and opens, so the run gets past the argument check and fails only when it
    // reads the header.
    machine.Write(startup_test::PackagePath, std::string(100, 'x'));
    EXPECT_EQ(startup::RunSetup({"setup.exe", startup_test::PackagePath}, app, services), 1603);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_EQ(sim.MessageBoxes()[0].Request.Title, "Cobblestow Setup");
    EXPECT_EQ(sim.MessageBoxes()[0].Request.Icon, ui::miError);
    EXPECT_FALSE(sim.MessageBoxes()[0].Request.Text.empty());
    EXPECT_TRUE(app.Forms().empty());
    // The program's own file is deleted even when the package never became usable.
    EXPECT_FALSE(machine.Exists(startup_test::ProgramPath));
}

TEST_F(SetupRun, AStartupFileThatCannotBeShownEndsTheRunAfterItsReport) {
    package::writer::PackageDraft draft = Draft();
    draft.Fields.IconFile = "tally.ico";
    // The package itself is sound, so the failure comes after the icon was extracted. That is why
    // the test also checks that the temporary folder is empty again.
    draft.IconData = "not an icon";
    machine.WritePackage(draft, startup_test::PackagePath);
    EXPECT_EQ(startup::RunSetup({"setup.exe", startup_test::PackagePath}, app, services), 1603);
    ASSERT_EQ(sim.MessageBoxes().size(), 1u);
    EXPECT_NE(sim.MessageBoxes()[0].Request.Text.find("tally.ico"), std::string::npos)
        << sim.MessageBoxes()[0].Request.Text;
    EXPECT_TRUE(app.Forms().empty());
    EXPECT_TRUE(machine.List("C:\\Users\\User\\Temp").empty());
}

// Nothing was installed, and not by the user's choice: a failed run.
TEST_F(SetupRun, ADllThatRefusesEndsTheRunWithoutAWord) {
    startup_test::SetDllBehaviour("AllowInstallation=0");
    machine.WritePackage(Draft(true), startup_test::PackagePath);
    EXPECT_EQ(startup::RunSetup({"setup.exe", startup_test::PackagePath}, app, services), 1603);
    EXPECT_TRUE(sim.MessageBoxes().empty());
    // RunSetup has handled the pending work itself by the time it returns, so the test need not
    // call ProcessPending.
    EXPECT_TRUE(app.Terminated());
    EXPECT_TRUE(app.Forms().empty());
}

}  // namespace
