// Every way back to the welcome page gives the keyboard to the button the
// page shows as its default, so that Enter presses it and Tab starts there:
// Install, or Components when the same release is installed already. The
// control that had the focus on the page left behind is hidden by then.
#include <gtest/gtest.h>

#include <functional>

#include "platform/faults/faulty_host.h"
#include "tests/unit/startup/setup_fixture.h"

namespace {

class WelcomeReturn : public startup_test::SetupRun {
protected:
    static package::writer::PackageDraft WithReadmeAndLicense() {
        package::writer::PackageDraft draft = Draft();
        draft.Fields.ReadmeFile = "readme.txt";
        draft.ReadmeData = "Read me.";
        draft.Fields.LicenseFile = "license.txt";
        draft.LicenseData = "Use it well.";
        return draft;
    }

    struct Route {
        const char* Name;
        std::function<void()> Walk;
    };

    void Click(ui::Button& button) {
        ASSERT_TRUE(button.Visible() && button.Enabled()) << button.Caption();
        sim.Click(button);
    }

    // Each from the welcome page back to it, by the pages' own Back.
    std::vector<Route> Routes() {
        return {
            {"read-me", [this] { Click(form->BtnReadme), Click(form->BtnBack); }},
            {"license", [this] { Click(form->BtnInstall), Click(form->BtnBack); }},
            {"short components", [this] { Click(form->BtnComponents), Click(form->BtnBack); }},
            {"license after the short components",
             [this] { Click(form->BtnComponents), Click(form->BtnProceed), Click(form->BtnBack); }},
            {"folders", [this] { Click(form->BtnAdvanced), Click(form->BtnBack); }},
            {"full components",
             [this] { Click(form->BtnAdvanced), Click(form->BtnProceed), Click(form->BtnBack), Click(form->BtnBack); }},
        };
    }

    void ExpectEachRouteEndsOn(ui::Button& expected) {
        for (const Route& route : Routes()) {
            SCOPED_TRACE(route.Name);
            route.Walk();
            ASSERT_TRUE(form->BtnInstall.Visible());
            EXPECT_EQ(form->ActiveControl(), &expected);
            EXPECT_EQ(form->DefaultButton(), &expected);
        }
    }
};

TEST_F(WelcomeReturn, EachBackGivesInstallTheFocus) {
    Start(WithReadmeAndLicense());
    ASSERT_EQ(form->DefaultButton(), &form->BtnInstall);
    ExpectEachRouteEndsOn(form->BtnInstall);
}

TEST_F(WelcomeReturn, WithTheSameReleaseInstalledEachBackGivesComponentsTheFocus) {
    Start(WithReadmeAndLicense());
    Click(form->BtnInstall);
    Click(form->BtnLicenseYes);
    ASSERT_TRUE(form->BtnDone.Visible());
    form.reset();
    Start(WithReadmeAndLicense());
    ASSERT_FALSE(form->StatusLabels.empty());
    ASSERT_EQ(form->ActiveControl(), &form->BtnComponents);
    ExpectEachRouteEndsOn(form->BtnComponents);
}

// Without the right to install, Install and Components are disabled: the
// read-me's Back leaves the focus on the first button that works.
TEST_F(WelcomeReturn, WithoutTheRightToInstallTheReadmesBackFocusesTheReadmeButton) {
    platform::faults::FaultyHost faulty(machine.Host());
    faulty.Plan().FailPath("HKEY_LOCAL_MACHINE\\Software\\Halcyra\\Quorvex\\Setup");
    startup::SetupServices denied{faulty.host(), nullptr};
    machine.WritePackage(WithReadmeAndLicense(), startup_test::PackagePath);
    form = std::make_unique<startup::TFormSetup>(app, denied, startup_test::PackagePath);
    form->Show();
    ASSERT_FALSE(form->BtnInstall.Enabled());
    Click(form->BtnReadme);
    Click(form->BtnBack);
    EXPECT_EQ(form->ActiveControl(), &form->BtnReadme);
    form.reset();  // before the host it runs on
}

}  // namespace
