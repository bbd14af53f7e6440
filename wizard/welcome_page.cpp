/*
 * Lays out, shows and hides the welcome page's controls, all of which live in the window.
 * LayOutWelcomePage runs first, since the Remove functions close gaps by copying the tops it set.
 * Later visits only switch visibility, guided by HasReadme and HasComponents.
 */
#include "wizard/welcome_page.h"

#include <array>

namespace wizard {

namespace {

std::array<ui::Button*, 5> BigButtons(MainWindow& window) {
    return {&window.BtnInstall, &window.BtnReadme, &window.BtnComponents, &window.BtnAdvanced, &window.BtnExit};
}

// The page left behind hid the control that had the focus: the keyboard
// comes back to the button Enter presses here (Install, or the one a
// previous installation made the default), else to the first that works.
void FocusDefaultButton(MainWindow& window) {
    ui::Button* first = nullptr;
    for (ui::Button* button : BigButtons(window)) {
        // Skipped even when it is the default; if no button can take the focus, it stays where it
        // is.
        if (!button->CanFocus()) continue;
        if (button->Default()) {
            button->SetFocus();
            return;
        }
        if (!first) first = button;
    }
    if (first) first->SetFocus();
}

}  // namespace

void LayOutWelcomePage(MainWindow& window) {
    // The tops run 126, 161, 196, 231 and 266.
    int top = 126;
    for (ui::Button* button : BigButtons(window)) {
        button->SetBounds(49, top, 200, 29);
        button->SetVisible(true);
        top += 35;
    }
    window.BtnInstall.SetDefault(true);
    window.LabelHint.SetTransparent(true);
    window.LabelHint.SetAutoSize(false);
    window.LabelHint.SetWordWrap(true);
    window.LabelHint.SetBounds(259, 126, 246, 134);
    window.LabelHint.SetVisible(true);
}

void ShowWelcomePage(MainWindow& window) {
    window.BtnInstall.Show();
    window.BtnAdvanced.Show();
    window.BtnExit.Show();
    if (window.HasReadme) window.BtnReadme.Show();
    if (window.HasComponents) window.BtnComponents.Show();
    window.LabelHint.Show();
    for (ui::Label* label : window.StatusLabels) label->Show();
    FocusDefaultButton(window);
}

void HideWelcomePage(MainWindow& window) {
    for (ui::Button* button : BigButtons(window)) button->Hide();
    window.LabelHint.Hide();
    for (ui::Label* label : window.StatusLabels) label->Hide();
}

void RemoveReadmeButton(MainWindow& window) {
    window.BtnReadme.Hide();
    // From the bottom up, so each top is read before its button moves: Exit goes to 231, Advanced
    // to 196 and Components to 161.
    window.BtnExit.SetTop(window.BtnAdvanced.Top());
    window.BtnAdvanced.SetTop(window.BtnComponents.Top());
    window.BtnComponents.SetTop(window.BtnReadme.Top());
}

// When both buttons go, RemoveReadmeButton must run first, because it takes the top of Components
// as the place above Advanced. HasComponents is not changed here; while it is true,
// ShowWelcomePage shows the button again.
void RemoveComponentsButton(MainWindow& window) {
    window.BtnExit.SetTop(window.BtnAdvanced.Top());
    window.BtnAdvanced.SetTop(window.BtnComponents.Top());
    window.BtnComponents.Hide();
}

}  // namespace wizard
