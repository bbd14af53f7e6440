#include "wizard/license_page.h"

#include "base/ansi.h"
#include "engine/core/messages.h"
#include "wizard/welcome_page.h"

namespace wizard {

// Returns the extension with its dot: "C:\docs\README.TXT" gives ".txt".
std::string LowerCaseExtension(const std::string& path) {
    size_t nameStart = path.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    // A dot in a folder name does not count: "C:\docs.v2\readme" has its last dot before the name
    // starts, so the result is empty.
    if (dot == std::string::npos || dot < nameStart) return {};
    return base::AnsiLowerCase(std::string_view(path).substr(dot));
}

// The handlers capture this object, so it must exist for as long as the buttons can be clicked.
// OnPrint is looked up at the click and may be set later.
LicensePage::LicensePage(MainWindow& window, LicenseSources sources) : window_(window), in_(std::move(sources)) {
    window_.BtnLicenseYes.OnClick = [this](ui::Control&) { BtnLicenseYesClick(); };
    window_.BtnReadme.OnClick = [this](ui::Control&) { BtnReadmeClick(); };
    window_.BtnPrint.OnClick = [this](ui::Control&) {
        if (OnPrint) OnPrint(window_.MemoLicense.Lines());
    };
}

// A negative number means there is no such file; 0 is a valid one.
void LicensePage::SetFiles(int readmeFile, int licenseFile) {
    readmeFile_ = readmeFile;
    licenseFile_ = licenseFile;
}

// Read before the page changes: a file that cannot be shown leaves the user
// where they were, with the error's report.
std::string LicensePage::ReadText(int number) {
    std::string text = in_.ReadStartupFile(number);
    // A text of exactly the limit is still shown. The exception leaves through the caller before
    // it has touched any control.
    if (text.size() > MaxShownTextBytes)
        throw base::Exception("The file " + in_.StartupFilePath(number) + " cannot be shown: it holds " +
                              std::to_string(text.size()) + " bytes, more than the " +
                              std::to_string(MaxShownTextBytes) + " this window shows.");
    return text;
}

void LicensePage::BtnReadmeClick() {
    if (readmeFile_ < 0) return;
    std::string path = in_.StartupFilePath(readmeFile_);
    std::string extension = LowerCaseExtension(path);
    // The extension is already in lower case here, so ".TXT" is shown in the window too. A readme
    // with no extension goes to the system's viewer.
    if (extension != ".rtf" && extension != ".txt") {
        // The system's viewer; whether it could be started is not reported.
        platform::OpenRequest request;
        request.Verb = "open";
        request.Target = path;
        request.Owner = in_.OwnerHandle ? in_.OwnerHandle() : 0;
        request.Maximized = true;
        (void)in_.Shell.Open(request);
        return;
    }
    std::string text = ReadText(readmeFile_);
    HideWelcomePage(window_);
    window_.MemoLicense.LoadFromString(std::move(text));
    window_.MemoLicense.Show();
    window_.MemoLicense.SetFocus();
    window_.BtnPrint.Show();
    window_.BtnBack.OnClick = [this](ui::Control&) { ReadmeBack(); };
    window_.BtnBack.Show();
}

void LicensePage::ReadmeBack() {
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&window_.MemoLicense, &window_.BtnBack, &window_.BtnPrint})
        control->Hide();
    ShowWelcomePage(window_);
}

void LicensePage::BtnInstallClick() {
    // The welcome page is hidden in both branches, but with a license only after its text has been
    // read.
    if (licenseFile_ >= 0) {
        std::string text = ReadText(licenseFile_);
        HideWelcomePage(window_);
        window_.MemoLicense.LoadFromString(std::move(text));
        ShowLicenseControls();
        return;
    }
    HideWelcomePage(window_);
    if (OnAccepted) OnAccepted();
}

// From a components page the license is loaded last, after the controls.
void LicensePage::ShowLicensePage(bool fromComponents) {
    // With no license, coming from a components page counts as acceptance; otherwise the call does
    // nothing.
    if (licenseFile_ < 0) {
        if (fromComponents) BtnLicenseYesClick();
        return;
    }
    std::string text = ReadText(licenseFile_);
    if (!fromComponents) window_.MemoLicense.LoadFromString(text);
    ShowLicenseControls();
    if (fromComponents) window_.MemoLicense.LoadFromString(std::move(text));
}

void LicensePage::ShowLicenseControls() {
    engine::Messages texts(in_.Texts);
    window_.LabelLicense.SetParentFont(true);
    window_.LabelLicense.SetCaption(texts.Text(item::LicenseQuestion));
    window_.BtnLicenseYes.SetCaption(texts.Text(item::LicenseYes));
    window_.BtnLicenseNo.SetCaption(texts.Text(item::LicenseNo));
    for (ui::Control* control : std::initializer_list<ui::Control*>{&window_.LabelLicense, &window_.BtnLicenseYes,
                                                                    &window_.BtnLicenseNo, &window_.MemoLicense})
        control->Show();
    window_.MemoLicense.SetFocus();
    window_.BtnPrint.Show();
    window_.BtnBack.OnClick = [this](ui::Control&) { LicenseBack(); };
    window_.BtnBack.Show();
}

// Leaves the Back button alone: LicenseBack hides it itself, while after acceptance it stays for
// the step that follows.
void LicensePage::HideLicenseControls() {
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&window_.MemoLicense, &window_.LabelLicense, &window_.BtnPrint,
                                             &window_.BtnLicenseNo, &window_.BtnLicenseYes})
        control->Hide();
}

// Also called by ShowLicensePage when there is no license, so it must work with these controls
// already hidden.
void LicensePage::BtnLicenseYesClick() {
    HideLicenseControls();
    if (OnAccepted) OnAccepted();
}

void LicensePage::LicenseBack() {
    HideLicenseControls();
    window_.BtnBack.Hide();
    ShowWelcomePage(window_);
}

}  // namespace wizard
