/*
 * Arranges the welcome page's controls and switches them on and off as a group. The layout sets
 * fixed positions, and the two removal functions then close gaps by copying tops between
 * neighbouring buttons, so they need the layout done first.
 */
#include "wizard/welcome_page.h"

namespace wizard {

void LayOutWelcomePage(MainWindow& window) {
    int top = 126;
    // The tops come out as 126, 161, 196, 231 and 266.
    for (ui::Button* button :
         {&window.BtnInstall, &window.BtnReadme, &window.BtnComponents, &window.BtnAdvanced, &window.BtnExit}) {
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
}

void HideWelcomePage(MainWindow& window) {
    for (ui::Button* button :
         {&window.BtnInstall, &window.BtnReadme, &window.BtnComponents, &window.BtnAdvanced, &window.BtnExit})
        button->Hide();
    window.LabelHint.Hide();
    for (ui::Label* label : window.StatusLabels) label->Hide();
}

// Works from the bottom up, so each top is read before it is overwritten: Exit goes from 266 to
// 231, Advanced to 196, Components to 161. The reverse order would put all three at 161.
void RemoveReadmeButton(MainWindow& window) {
    window.BtnReadme.Hide();
    window.BtnExit.SetTop(window.BtnAdvanced.Top());
    window.BtnAdvanced.SetTop(window.BtnComponents.Top());
    window.BtnComponents.SetTop(window.BtnReadme.Top());
}

// When both buttons go, RemoveReadmeButton must run first, since it places Advanced by the top of
// Components, which is not moved here.
void RemoveComponentsButton(MainWindow& window) {
    window.BtnExit.SetTop(window.BtnAdvanced.Top());
    window.BtnAdvanced.SetTop(window.BtnComponents.Top());
    window.BtnComponents.Hide();
}

}  // namespace wizard
