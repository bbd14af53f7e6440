// One run of the setup program over a sandbox machine and the headless
// backend: the package is written into the machine, message boxes are
// answered by a script, and the support DLL is the scriptable test DLL built
// natively.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "startup/setup_form.h"
#include "tests/support/sandbox/product_draft.h"
#include "ui/headless/headless_backend.h"

namespace startup_test {

inline constexpr const char* PackagePath = "C:\\Setup\\setup.exe";
// The sandbox's GetModuleFileNameA.
inline constexpr const char* ProgramPath = "C:\\Users\\User\\Downloads\\setup.exe";

inline std::string TestDllImage() {
    std::ifstream in(TEST_SUPPORT_DLL_PATH, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A file type opened by the sample product's program with the file's path.
inline package::TFileType SheetType(const std::string& extension, bool registered,
                                    const std::string& description = "Tally sheet") {
    package::TFileType type;
    type.Register = registered;
    type.Description = description;
    type.Extension = extension;
    package::TFileTypeAction open;
    open.Verb = "open";
    open.ProgramFile = engine_test::file::Program;
    open.Arguments = "\"%1\"";
    type.Actions.emplace_back("open", open);
    return type;
}

// What the test DLL does (see tests/support_dll); cleared after each test.
inline void SetDllBehaviour(const std::string& behaviour) { setenv("COBBLE_TEST_DLL", behaviour.c_str(), 1); }

class SetupRun : public ::testing::Test {
protected:
    engine_test::SandboxMachine machine;
    std::unique_ptr<ui::headless::HeadlessBackend> owned = std::make_unique<ui::headless::HeadlessBackend>();
    ui::headless::HeadlessBackend& sim = *owned;
    ui::Application app{std::move(owned)};
    startup::SetupServices services{machine.Host(), [](const ui::Form&) { return uintptr_t(0x5E7); }};
    std::unique_ptr<startup::TFormSetup> form;

    void SetUp() override { machine.Write(ProgramPath, "MZ the runtime"); }
    void TearDown() override {
        form.reset();
        SetDllBehaviour("");
    }

    // The product of the engine's tests, with the test DLL as its support DLL
    // when `withDll` is set.
    static package::writer::PackageDraft Draft(bool withDll = false) {
        package::writer::PackageDraft draft = engine_test::ProductDraft();
        if (withDll) {
            draft.Fields.SupportDll = "brindle-setup.dll";
            draft.SupportDllData = TestDllImage();
        }
        return draft;
    }

    // Creation, first showing and (when the user may install) the load
    // sequence, as the program entry runs them.
    void Start(const package::writer::PackageDraft& draft) {
        machine.WritePackage(draft, PackagePath);
        form = std::make_unique<startup::TFormSetup>(app, services, PackagePath);
        form->Show();
        if (form->CanInstall()) form->LoadSequence();
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : sim.MessageBoxes()) texts.push_back(box.Request.Text);
        return texts;
    }
};

}  // namespace startup_test
