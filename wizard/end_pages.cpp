#include "wizard/end_pages.h"

#include "engine/core/messages.h"
#include "engine/core/path_text.h"
#include "wizard/closing.h"

namespace wizard {

namespace {

bool Has(const package::FinishOptions& finish, uint8_t flag) { return (finish.FinishFlags & flag) != 0; }

// Without a handle function the owner is 0, meaning no owner window.
uintptr_t OwnerOf(const FinishContext& c) { return c.HandleOf ? c.HandleOf(c.Window) : 0; }

void ShowRestartNotice(MainWindow& w, const engine::Messages& texts) {
    w.LabelReboot.SetCaption(texts.Text(item::RestartNotice));
    w.BtnRebootNow.SetCaption(texts.Text(item::RestartNow));
    w.BtnRebootLater.SetCaption(texts.Text(item::RestartLater));
    w.LabelReboot.Show();
    w.BtnRebootNow.Show();
    w.BtnRebootLater.Show();
    w.BtnRebootNow.SetFocus();
}

// An unknown menu folder is skipped, and the result of opening it is dropped, so neither holds up
// the closing.
void OpenMenuFolder(FinishContext& c) {
    const folders::TSpecialFolder* menu = c.SpecialFolders.Find("%APPMENU%");
    if (!menu) return;
    // The installation is done; a folder the shell cannot open is not reported.
    (void)c.Host.ShellOpen.Open({"open", menu->Path, "", "", OwnerOf(c)});
}

void RunProgram(FinishContext& c) {
    uint16_t number = c.Finish.RunFileIndex;
    if (number >= c.InstalledPaths.size()) return;
    const std::string& path = c.InstalledPaths[number];
    if (path.empty() || !c.Host.Files.FileExists(path)) return;
    // As the folder above: a program the shell cannot start is not reported.
    (void)c.Host.ShellOpen.Open({"", path, c.Finish.RunParameters, engine::FolderPartOf(path), OwnerOf(c)});
}

}  // namespace

void ShowDonePage(FinishContext& c, bool errorsOccurred, const std::function<void()>& finishDeployment) {
    if (finishDeployment) finishDeployment();
    engine::Messages texts(c.Texts);
    std::string release = c.ProductName + " " + c.ProductVersion;
    c.Window.LabelDone.SetCaption(errorsOccurred ? texts.Format(item::DoneWithErrors, release)
                                                 : texts.Format(item::Done, release));
    c.Window.LabelDone.Show();
    bool restart = Has(c.Finish, package::finish::RestartWindows);
    if (restart) {
        ShowRestartNotice(c.Window, texts);
    } else {
        c.Window.BtnDone.SetCaption(texts.Text(item::DoneButton));
        c.Window.BtnDone.Show();
        c.Window.BtnDone.SetFocus();
    }
    if (!restart && !Has(c.Finish, package::finish::KeepDonePage)) BtnDoneClick(c);
}

void ShowAbortedPage(FinishContext& c) {
    engine::Messages texts(c.Texts);
    c.Window.LabelDone.SetCaption(texts.Text(item::Aborted));
    c.Window.LabelDone.Show();
    c.Window.BtnDone.SetCaption(texts.Text(item::OkButton));
    MainWindow& window = c.Window;
    c.Window.BtnDone.OnClick = [&window](ui::Control&) { BtnExitClick(window); };
    c.Window.BtnDone.Show();
    c.Window.BtnDone.SetFocus();
}

void BtnDoneClick(FinishContext& c) {
    if (Has(c.Finish, package::finish::OpenMenuFolder)) OpenMenuFolder(c);
    if (Has(c.Finish, package::finish::RunProgram)) RunProgram(c);
    // The flags are cleared before closing, so a second call would only close the window.
    c.Finish.FinishFlags = 0;
    BtnExitClick(c.Window);
}

void BtnRebootNowClick(FinishContext& c) {
    if (c.Host.System.Family() == platform::WindowsFamily::Nt)
        // When Windows refuses, the program ends all the same: what waits for the
        // restart is done whenever Windows next starts.
        (void)c.Host.Restart.RestartWithPrivilege();
    else (void)c.Host.Restart.Restart();
    c.Window.App().Terminate();
}

}  // namespace wizard
