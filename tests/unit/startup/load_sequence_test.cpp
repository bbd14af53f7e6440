// The start-up of the setup over a sandbox machine: what each moment reads,
// extracts and decides, with and without a support DLL.
#include <gtest/gtest.h>

#include <optional>

#include "platform/faults/faulty_host.h"
#include "startup/program_entry.h"
#include "startup/temp_folder.h"
#include "tests/unit/startup/setup_fixture.h"

namespace {

using startup_test::SetupRun;

TEST_F(SetupRun, CreationReadsTheHeaderAndSetsTheFixedCaptions) {
    machine.WritePackage(Draft(), startup_test::PackagePath);
    form = std::make_unique<startup::TFormSetup>(app, services, startup_test::PackagePath);
    EXPECT_EQ(form->Package().Header.Texts.size(), 75u);
    EXPECT_EQ(form->BtnBack.Caption(), "< &Back");
    EXPECT_EQ(form->BtnProceed.Caption(), "&Proceed >");
    EXPECT_EQ(form->BtnAbort.Caption(), "Abo&rt");
    EXPECT_EQ(form->CheckComponentsDetail.Caption(), "&Details");
    EXPECT_EQ(form->Package().TempFolder, "C:\\Users\\User\\Temp\\");
    EXPECT_FALSE(form->Loaded());
}

// Started by the bootstrap, the runtime lies in the bootstrap's private
// folder, which the bootstrap removes whatever becomes of the run: the
// start-up files go there, not into the temp folder, so that a runtime that
// crashes leaves none behind.
TEST_F(SetupRun, StartedFromTheBootstrapsFolderTheStartUpFilesGoThere) {
    const struct {
        std::string Program;
        std::string TempFolder;
    } cases[] = {
        {"C:\\Users\\User\\Temp\\cbs0a1b2c3d\\setup.exe", "C:\\Users\\User\\Temp\\cbs0a1b2c3d\\"},
        {"c:\\users\\user\\temp\\cbs0a1b2c3d\\setup.exe", "c:\\users\\user\\temp\\cbs0a1b2c3d\\"},
        // Not the bootstrap's: another name, or not directly in the temp folder.
        {"C:\\Users\\User\\Temp\\cbs0A1B2C3D\\setup.exe", "C:\\Users\\User\\Temp\\"},
        {"C:\\Users\\User\\Temp\\cbs0a1b2c3\\setup.exe", "C:\\Users\\User\\Temp\\"},
        {"C:\\Users\\User\\Temp\\x\\cbs0a1b2c3d\\setup.exe", "C:\\Users\\User\\Temp\\"},
        {"C:\\Users\\User\\Downloads\\setup.exe", "C:\\Users\\User\\Temp\\"},
    };
    for (const auto& c : cases) {
        machine.Sandbox().System().Settings().ProgramPath = c.Program;
        EXPECT_EQ(startup::ChooseTempFolder(machine.Host().System), c.TempFolder) << c.Program;
    }
    const std::string folder = "C:\\Users\\User\\Temp\\cbs0a1b2c3d";
    machine.Write(folder + "\\setup.exe", "MZ the runtime");
    machine.Sandbox().System().Settings().ProgramPath = folder + "\\setup.exe";
    Start(Draft());
    EXPECT_EQ(form->Package().TempFolder, folder + "\\");
}

// The program and PreparePackage open the package through the loader's one
// rule, and so put the start-up files into the same folder: the bootstrap's
// private folder when the program runs from it, else the temp folder, and
// without a temp folder the program's own folder.
TEST_F(SetupRun, TheProgramAndPreparePackageChooseTheSameTempFolder) {
    const std::string privateFolder = "C:\\Users\\User\\Temp\\cbs0a1b2c3d\\";
    const struct {
        std::string Program;
        std::optional<std::string> Temp;
        std::string Folder;
    } cases[] = {
        {privateFolder + "setup.exe", "C:\\Users\\User\\Temp\\", privateFolder},
        {privateFolder + "setup.exe", "C:\\Users\\User\\Temp", privateFolder},
        {"C:\\Users\\User\\Downloads\\setup.exe", "C:\\Users\\User\\Temp\\", "C:\\Users\\User\\Temp\\"},
        {privateFolder + "setup.exe", std::nullopt, privateFolder},
        {"C:\\Users\\User\\Downloads\\setup.exe", std::nullopt, "C:\\Users\\User\\Downloads\\"},
    };
    package::writer::PackageDraft draft = Draft();
    draft.Fields.ReadmeFile = "readme.txt";
    draft.ReadmeData = "Read me.";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Program + " with the temp folder " + c.Temp.value_or("unknown"));
        machine.Sandbox().System().Settings().ProgramPath = c.Program;
        machine.Sandbox().System().Settings().TempFolder = c.Temp;
        machine.Write(c.Program, "MZ the runtime");
        Start(draft);
        std::vector<std::string> program = form->Package().TempFilePaths;
        EXPECT_EQ(form->Package().TempFolder, c.Folder);
        form.reset();  // which deletes the start-up files and the program's own file
        machine.Write(c.Program, "MZ the runtime");
        std::unique_ptr<engine::PreparedPackage> prepared = engine_test::Prepare(machine, startup_test::PackagePath);
        EXPECT_EQ(prepared->TempFolder, c.Folder);
        EXPECT_EQ(prepared->TempFilePaths, program);
        EXPECT_EQ(prepared->TempFilePaths, std::vector<std::string>{c.Folder + "readme.txt"});
        engine::ReleasePackage(*prepared, machine.Files());
    }
}

TEST_F(SetupRun, TheLoadSequenceReadsEverySectionAndPreparesTheComponents) {
    Start(Draft());
    engine::PreparedPackage& p = form->Package();
    EXPECT_TRUE(form->CanInstall());
    EXPECT_TRUE(form->Loaded());
    ASSERT_EQ(p.Components.size(), 3u);
    EXPECT_TRUE(p.Components[1].Required);  // "Shared", needed by the selected "Program"
    // The counts of 3 components and 6 files describe the fixture's product; other tests here
    // compare with the same numbers.
    EXPECT_EQ(p.Files.FileNames.size(), 6u);
    EXPECT_EQ(p.Finish.FinishFlags, 0x80);
    EXPECT_TRUE(form->HasComponents);
    EXPECT_TRUE(form->BtnComponents.Visible());
    ASSERT_NE(p.SpecialFolders.Find("%APPFOLDER%"), nullptr);
    EXPECT_EQ(p.SpecialFolders.Find("%APPFOLDER%")->Path, engine_test::AppFolder);
    // A second call reads nothing more.
    form->LoadSequence();
    EXPECT_EQ(p.Components.size(), 3u);
}

// The background image lies before the sections and must be read past, even
// when it is not a picture (which is reported).
TEST_F(SetupRun, TheBackgroundImageIsExtractedBeforeTheSections) {
    package::writer::PackageDraft draft = Draft();
    draft.BackgroundWindow = true;
    draft.Fields.BackgroundImage = "backdrop.bmp";
    draft.Fields.TopCaption = "Tallyman";
    draft.BackgroundImageData = std::string(5000, 'B');
    Start(draft);
    // The file is listed although it could not be shown as a picture. The usual counts below prove
    // that the sections were read from the right position after its 5000 bytes.
    EXPECT_EQ(form->Package().Files.TempFileNames, (std::vector<std::string>{"backdrop.bmp"}));
    EXPECT_EQ(form->Package().Fields.TopCaption, "Tallyman");
    EXPECT_EQ(form->Package().Components.size(), 3u);
    EXPECT_EQ(form->Package().Files.FileNames.size(), 6u);
}

// The program reads the package through the same steps as the runs without
// a window: on twin machines, its main window and PreparePackage come to the
// same header values, start-up files, folders and sections, and stop reading
// at the same package position.
TEST_F(SetupRun, TheProgramReadsThePackageAsPreparePackageDoes) {
    package::writer::PackageDraft draft = Draft();
    draft.Fields.ReadmeFile = "readme.txt";
    draft.ReadmeData = "Read me.";
    draft.Fields.LicenseFile = "license.txt";
    draft.LicenseData = "The terms.";
    draft.BackgroundWindow = true;
    draft.Fields.BackgroundImage = "backdrop.bmp";
    draft.Fields.TopCaption = "Tallyman";
    draft.Fields.BottomCaption = "Brindle Works";
    draft.BackgroundImageData = std::string(5000, 'B');
    draft.Fields.IdentityMask = 0x05;
    Start(draft);
    engine_test::SandboxMachine twin;
    twin.Write(startup_test::ProgramPath, "MZ the runtime");
    twin.WritePackage(draft, startup_test::PackagePath);
    std::unique_ptr<engine::PreparedPackage> prepared = engine_test::Prepare(twin, startup_test::PackagePath);
    const engine::PreparedPackage& shown = form->Package();
    const engine::PreparedPackage& alone = *prepared;

    for (const package::HeaderFieldRole& role : package::HeaderFieldRoles())
        EXPECT_EQ(shown.Fields.*role.Member, alone.Fields.*role.Member) << role.Name;
    EXPECT_EQ(shown.Fields.IdentityMask, 0x05);
    EXPECT_EQ(shown.Fields.IdentityMask, alone.Fields.IdentityMask);
    EXPECT_EQ(form->IdentityFields(), 0x05);
    EXPECT_EQ(shown.Product.ProductTitle, alone.Product.ProductTitle);
    EXPECT_EQ(shown.Product.ReleaseDate, alone.Product.ReleaseDate);
    EXPECT_EQ(shown.Files.TempFileNames, (std::vector<std::string>{"readme.txt", "license.txt", "backdrop.bmp"}));
    EXPECT_EQ(shown.Files.TempFileNames, alone.Files.TempFileNames);
    EXPECT_EQ(shown.TempFilePaths, alone.TempFilePaths);
    for (auto number : {&engine::StartupFileNumbers::IconFile, &engine::StartupFileNumbers::ReadmeFile,
                        &engine::StartupFileNumbers::LicenseFile, &engine::StartupFileNumbers::SupportDllFile,
                        &engine::StartupFileNumbers::BackgroundImageFile})
        EXPECT_EQ(shown.Startup.*number, alone.Startup.*number);
    EXPECT_EQ(shown.Startup.BackgroundImageFile, 2);

    ASSERT_EQ(shown.SpecialFolders.Count(), alone.SpecialFolders.Count());
    for (size_t i = 0; i < shown.SpecialFolders.Count(); ++i) {
        EXPECT_EQ(shown.SpecialFolders[i].Name, alone.SpecialFolders[i].Name);
        EXPECT_EQ(shown.SpecialFolders[i].Folder.Path, alone.SpecialFolders[i].Folder.Path);
    }
    ASSERT_EQ(shown.Components.size(), alone.Components.size());
    for (size_t i = 0; i < shown.Components.size(); ++i) {
        EXPECT_EQ(shown.Components[i].Name, alone.Components[i].Name);
        EXPECT_EQ(shown.Components[i].Required, alone.Components[i].Required);
    }
    EXPECT_EQ(shown.Files.FileNames, alone.Files.FileNames);
    EXPECT_EQ(shown.RegistryData, alone.RegistryData);
    EXPECT_EQ(shown.FileTypes.size(), alone.FileTypes.size());
    EXPECT_EQ(shown.Finish.FinishFlags, alone.Finish.FinishFlags);
    EXPECT_EQ(shown.Package.NextReadPosition(), alone.Package.NextReadPosition());
}

// What the program's entry comes to over the package `image`: its exit code
// and the text of the last message box it showed.
struct EntryOutcome {
    int ExitCode = 0;
    std::string Message;
};

EntryOutcome RunProgramOver(const std::string& image) {
    engine_test::SandboxMachine machine;
    machine.Write(startup_test::ProgramPath, "MZ the runtime");
    machine.Write(startup_test::PackagePath, image);
    auto owned = std::make_unique<ui::headless::HeadlessBackend>();
    ui::headless::HeadlessBackend& sim = *owned;
    ui::Application app{std::move(owned)};
    startup::SetupServices services{machine.Host(), [](const ui::Form&) { return uintptr_t(0x5E7); }};
    EntryOutcome outcome;
    outcome.ExitCode = startup::RunSetup({"setup.exe", startup_test::PackagePath}, app, services);
    if (!sim.MessageBoxes().empty()) outcome.Message = sim.MessageBoxes().back().Request.Text;
    return outcome;
}

// The message of what stopped PreparePackage over `image`; "" when nothing did.
std::string PreparePackageFailure(const std::string& image) {
    engine_test::SandboxMachine machine;
    machine.Write(startup_test::ProgramPath, "MZ the runtime");
    machine.Write(startup_test::PackagePath, image);
    try {
        engine_test::Prepare(machine, startup_test::PackagePath);
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}

// A package cut short anywhere in what start-up reads, from its first byte
// to the end of the finish options, stops the program with the message that
// stops PreparePackage, and the run fails.
TEST(LoadFailures, APackageCutShortFailsAlikeInTheProgramAndInPreparePackage) {
    package::writer::PackageDraft draft = engine_test::ProductDraft();
    draft.Fields.ReadmeFile = "readme.txt";
    draft.ReadmeData = "Read me.";
    draft.BackgroundWindow = true;
    draft.Fields.BackgroundImage = "backdrop.bmp";
    draft.BackgroundImageData = std::string(3000, 'B');
    std::vector<std::string> volumes = package::writer::WritePackage(draft);
    ASSERT_EQ(volumes.size(), 1u);
    const std::string& image = volumes[0];
    engine_test::SandboxMachine whole;
    whole.Write(startup_test::PackagePath, image);
    int64_t end = engine_test::Prepare(whole, startup_test::PackagePath)->Package.NextReadPosition();
    ASSERT_GT(end, 0);

    std::vector<int64_t> cuts = {0, 150, end - 1};
    for (int64_t cut = 200; cut < end; cut += end / 40 + 1) cuts.push_back(cut);
    for (int64_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut) + " of " + std::to_string(end));
        std::string cutImage = image.substr(0, static_cast<size_t>(cut));
        std::string expected = PreparePackageFailure(cutImage);
        ASSERT_NE(expected, "");
        EntryOutcome program = RunProgramOver(cutImage);
        EXPECT_EQ(program.Message, expected);
        EXPECT_EQ(program.ExitCode, startup::exit_code::Failed);
    }
}

TEST_F(SetupRun, ADllThatRefusesEndsTheProgramQuietlyBeforeTheSections) {
    startup_test::SetDllBehaviour("AllowInstallation=0");
    Start(Draft(true));
    EXPECT_TRUE(form->SupportDll().IsLoaded());
    EXPECT_TRUE(form->Package().Components.empty());
    EXPECT_TRUE(sim.MessageBoxes().empty());
    // Lets queued work run first, since the end of the program may still be waiting there.
    sim.ProcessPending();
    EXPECT_TRUE(app.Terminated());
}

TEST_F(SetupRun, TheDllsInstallFoldersFollowThePackagesOwn) {
    // The entry reads as name, caption and path, parted by bars. The star before the path marks
    // the folder as shared and is not part of the path; %APPFOLDER% is replaced and the trailing
    // backslash dropped. The package brings three folders of its own, so this one gets index 3.
    startup_test::SetDllBehaviour("GetInstallFolders=%DATA%|Data folder:|*%APPFOLDER%\\Data\\|");
    Start(Draft(true));
    const folders::SpecialFolders& folders = form->Package().SpecialFolders;
    ASSERT_EQ(folders.Count(), 4u);
    EXPECT_EQ(folders[3].Name, "%DATA%");
    EXPECT_EQ(folders[3].Folder.Caption, "Data folder:");
    EXPECT_EQ(folders[3].Folder.Path, std::string(engine_test::AppFolder) + "\\Data");
    EXPECT_TRUE(folders[3].Folder.Shared);
}

// Without a read-me the column already closed one gap; without visible
// components it closes the next: Install, Advanced and Exit at 126, 161, 196.
TEST_F(SetupRun, ADllThatHidesEveryComponentTakesTheComponentsButtonAway) {
    // The two numbers are visible and selected: "0,1" hides Program but keeps it selected, so it
    // is still installed. Shared is not named, and HasComponents turning false shows that it does
    // not count as a visible component either.
    startup_test::SetDllBehaviour("GetComponentSelection=Program:0,1/Extras:0,0");
    Start(Draft(true));
    std::vector<package::TComponent>& components = form->Package().Components;
    EXPECT_FALSE(components[0].Visible);
    EXPECT_TRUE(components[0].Selected);
    EXPECT_FALSE(components[2].Visible);
    EXPECT_FALSE(form->HasComponents);
    EXPECT_FALSE(form->BtnComponents.Visible());
    EXPECT_EQ(form->BtnInstall.Top(), 126);
    EXPECT_EQ(form->BtnAdvanced.Top(), 161);
    EXPECT_EQ(form->BtnExit.Top(), 196);
}

TEST_F(SetupRun, AFaultInsideARoutineIsOneMessageAndTheRunGoesOn) {
    startup_test::SetDllBehaviour("GetSystemFolders=crash");
    Start(Draft(true));
    std::vector<std::string> texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(
        texts[0].starts_with("An error occurred while calling the routine GetSystemFolders() in the support "
                             "DLL: \r"))
        << texts[0];
    EXPECT_EQ(sim.MessageBoxes()[0].Request.Title, "Cobblestow Setup");
    EXPECT_EQ(form->Package().Components.size(), 3u);
}

TEST_F(SetupRun, WithoutTheRightToInstallNothingIsLoaded) {
    // A local of the test, so it would be destroyed before the fixture's form, which still uses
    // it; hence the reset at the end.
    platform::faults::FaultyHost faulty(machine.Host());
    // Access to this registry key fails, which is how the form finds that the user may not
    // install.
    faulty.Plan().FailPath("HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\\Setup");
    startup::SetupServices denied{faulty.host(), nullptr};
    machine.WritePackage(Draft(true), startup_test::PackagePath);
    form = std::make_unique<startup::TFormSetup>(app, denied, startup_test::PackagePath);
    // LoadSequence is left out on purpose: Start also skips it when CanInstall is false.
    form->Show();
    EXPECT_FALSE(form->CanInstall());
    EXPECT_FALSE(form->BtnInstall.Enabled());
    EXPECT_FALSE(form->SupportDll().IsLoaded());
    form.reset();  // before the host it runs on
}

TEST_F(SetupRun, DestructionDeletesTheStartupFilesAndTheProgramsOwnFile) {
    package::writer::PackageDraft draft = Draft(true);
    draft.Fields.ReadmeFile = "readme.txt";
    draft.ReadmeData = "Read me.";
    Start(draft);
    // A copy, because the list goes away with the form. The two files are the DLL and the read-me.
    std::vector<std::string> temp = form->Package().TempFilePaths;
    ASSERT_EQ(temp.size(), 2u);
    for (const std::string& path : temp) EXPECT_TRUE(machine.Exists(path)) << path;
    form.reset();
    for (const std::string& path : temp) EXPECT_FALSE(machine.Exists(path)) << path;
    // The fixture's SetUp wrote this file, so its absence is the work of the form's destruction.
    EXPECT_FALSE(machine.Exists(startup_test::ProgramPath));
}

}  // namespace
