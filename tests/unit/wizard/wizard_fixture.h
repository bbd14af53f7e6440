// The wizard's window on the headless backend, with a package header in
// memory, for the tests of the pages: nothing is read from a package file.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "package/header.h"
#include "package/writer/writer.h"
#include "platform/sandbox/sandbox_shell_open.h"
#include "ui/headless/headless_backend.h"
#include "wizard/main_window.h"
#include "wizard/welcome_contents.h"

namespace wizard_test {

// Header fields of a product with a publisher and both addresses.
inline package::HeaderFieldValues ProductFields() {
    package::HeaderFieldValues f;
    f.Publisher = "Brindle Works";
    f.PublisherUrl = "http://brindle.example";
    f.ProductName = "Tallyman";
    f.ProductUrl = "http://brindle.example/tallyman";
    f.ProductVersion = "2.0";
    f.ReleaseDate = "37685";  // 5 March 2003
    f.ReleaseNote = "The counting release.";
    f.ReadmeFile = "readme.txt";
    return f;
}

class WizardWindow : public ::testing::Test {
protected:
    std::unique_ptr<ui::headless::HeadlessBackend> owned = std::make_unique<ui::headless::HeadlessBackend>();
    ui::headless::HeadlessBackend& sim = *owned;
    ui::Application app{std::move(owned)};
    wizard::MainWindow window{app};
    platform::sandbox::SandboxShellOpen shell;
    package::PackageHeader header;
    engine::ProductIdentity product;
    std::vector<std::string> extracted;
    bool registryWritable = true;

    void SetUp() override { window.Show(); }

    // Builds the welcome screen from `fields` with the built-in texts.
    wizard::WelcomeScreen Build(const package::HeaderFieldValues& fields) {
        header.Texts = package::writer::DefaultTexts();
        header.HeaderFields = package::EncodeHeaderFields(fields, false);
        product = engine::ProductIdentityOf(fields);
        wizard::WelcomeInputs inputs{header,
                                     fields,
                                     product,
                                     [this](const std::string& name) {
                                         extracted.push_back(name);
                                         return static_cast<int>(extracted.size()) - 1;
                                     },
                                     [](int) { return std::string(); },
                                     [this] { return registryWritable; },
                                     wizard::EnglishLongDate,
                                     shell,
                                     [](const ui::Form&) { return uintptr_t(0x1234); }};
        return wizard::BuildWelcomeScreen(window, inputs);
    }

    const std::string& Text(int item) const { return package::writer::DefaultTexts()[item]; }

    // The labels made at run time (the header and status lines), in the
    // order they were made.
    std::vector<ui::Label*> AddedLabels() {
        std::vector<ui::Label*> labels;
        for (ui::Control* control : window.Controls())
            if (control->Kind() == ui::ControlKind::Label && !IsDesigned(*control))
                labels.push_back(static_cast<ui::Label*>(control));
        return labels;
    }

private:
    bool IsDesigned(const ui::Control& c) const {
        return &c == &window.LabelLicense || &c == &window.LabelIdentity || &c == &window.LabelHint ||
               &c == &window.LabelDone || &c == &window.LabelReboot;
    }
};

}  // namespace wizard_test
