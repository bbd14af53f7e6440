/*
 * Applies the notice to a welcome page that is already built. Button texts and layout must come
 * first: the suffixes are appended to the hints present, and laying out makes Install the default
 * again. A second call would append everything twice.
 */
#include "wizard/previous_notice.h"

namespace wizard {

namespace {

ui::Button& ButtonOf(MainWindow& w, engine::WelcomeButton button) {
    switch (button) {
        case engine::WelcomeButton::Components: return w.BtnComponents;
        case engine::WelcomeButton::Exit: return w.BtnExit;
        case engine::WelcomeButton::Install: break;
    }
    return w.BtnInstall;
}

}  // namespace

int AddStatusLine(MainWindow& window, int top, const std::string& text) {
    ui::Label& label = window.Add<ui::Label>();
    label.SetTransparent(true);
    label.SetCaption(text);
    label.SetLeft(7);
    label.SetTop(top);
    window.StatusLabels.push_back(&label);
    return label.BoundsRect().Bottom();
}

void ShowPreviousInstallation(MainWindow& w, const engine::PreviousInstallationNotice& notice) {
    int top = w.LabelIdentity.Top() - 7;
    // Each line starts at the bottom of the one before, so no line height is assumed.
    for (const std::string& line : notice.StatusLines) top = AddStatusLine(w, top, line);
    w.BtnInstall.SetHint(w.BtnInstall.Hint() + notice.InstallHintSuffix);
    w.BtnComponents.SetHint(w.BtnComponents.Hint() + notice.ComponentsHintSuffix);
    if (notice.DefaultButton == engine::WelcomeButton::Install) return;
    ui::Button& chosen = ButtonOf(w, notice.DefaultButton);
    w.BtnInstall.SetDefault(false);
    chosen.SetDefault(true);
    // A disabled or hidden button still becomes the default, just without the focus.
    if (chosen.CanFocus()) chosen.SetFocus();
}

}  // namespace wizard
