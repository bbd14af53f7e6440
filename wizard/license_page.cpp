#include "wizard/license_page.h"

#include "base/ansi.h"
#include "engine/messages.h"
#include "wizard/welcome_page.h"

namespace wizard {

std::string LowerCaseExtension(const std::string& path) {
    size_t nameStart = path.find_last_of("\\/:");
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return {};
    return base::AnsiLowerCase(std::string_view(path).substr(dot));
}

LicensePage::LicensePage(MainWindow& window, LicenseSources sources) : window_(window), in_(std::move(sources)) {
    window_.BtnLicenseYes.OnClick = [this](ui::Control&) { BtnLicenseYesClick(); };
    window_.BtnReadme.OnClick = [this](ui::Control&) { BtnReadmeClick(); };
    window_.BtnPrint.OnClick = [this](ui::Control&) {
        if (OnPrint) OnPrint(window_.MemoLicense.Lines());
    };
}

void LicensePage::SetFiles(int readmeFile, int licenseFile) {
    readmeFile_ = readmeFile;
    licenseFile_ = licenseFile;
}

void LicensePage::LoadIntoMemo(int number) { window_.MemoLicense.LoadFromString(in_.ReadStartupFile(number)); }

void LicensePage::BtnReadmeClick() {
    if (readmeFile_ < 0) return;
    std::string path = in_.StartupFilePath(readmeFile_);
    std::string extension = LowerCaseExtension(path);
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
    HideWelcomePage(window_);
    LoadIntoMemo(readmeFile_);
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
    HideWelcomePage(window_);
    if (licenseFile_ >= 0)
        ShowLicensePage();
    else if (OnAccepted)
        OnAccepted();
}

void LicensePage::ShowLicensePage(bool fromComponents) {
    if (fromComponents && licenseFile_ < 0) {
        BtnLicenseYesClick();
        return;
    }
    if (!fromComponents) LoadIntoMemo(licenseFile_);
    ShowLicenseControls();
    if (fromComponents) LoadIntoMemo(licenseFile_);
}

void LicensePage::ShowLicenseControls() {
    engine::Messages texts(in_.Texts);
    window_.LabelLicense.SetParentFont(true);
    window_.LabelLicense.SetCaption(texts.Text(item::LicenseQuestion));
    window_.BtnLicenseYes.SetCaption(texts.Text(item::LicenseYes));
    window_.BtnLicenseNo.SetCaption(texts.Text(item::LicenseNo));
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &window_.LabelLicense, &window_.BtnLicenseYes, &window_.BtnLicenseNo, &window_.MemoLicense})
        control->Show();
    window_.MemoLicense.SetFocus();
    window_.BtnPrint.Show();
    window_.BtnBack.OnClick = [this](ui::Control&) { LicenseBack(); };
    window_.BtnBack.Show();
}

void LicensePage::HideLicenseControls() {
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&window_.MemoLicense, &window_.LabelLicense, &window_.BtnPrint,
                                             &window_.BtnLicenseNo, &window_.BtnLicenseYes})
        control->Hide();
}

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
