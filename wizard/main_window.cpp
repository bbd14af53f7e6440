#include "wizard/main_window.h"

#include "engine/core/messages.h"
#include "wizard/artwork.h"
#include "wizard/welcome_page.h"

namespace wizard {

namespace {

void Place(ui::Control& control, int left, int top, int width, int height, bool visible) {
    control.SetBounds(left, top, width, height);
    control.SetVisible(visible);
}

// A label that sizes itself to its text, placed at its top-left corner.
void PlaceSizedLabel(ui::Label& label, int left, int top, bool visible) {
    label.SetTransparent(true);
    label.SetLeft(left);
    label.SetTop(top);
    label.SetVisible(visible);
}

// A label of fixed size whose text is centred in it.
void PlaceCentredLabel(ui::Label& label, int top) {
    label.SetTransparent(true);
    // Auto-sizing goes off before the bounds are set; a label shrunk to its text would leave
    // nothing to centre in.
    label.SetAutoSize(false);
    label.SetAlignment(ui::taCenter);
    Place(label, 7, top, 498, 15, false);
}

}  // namespace

MainWindow::MainWindow(ui::Application& app) : Form(app) {
    // The handler captures this window, so it must not outlive it; the destructor clears it.
    app.OnHint = [this](ui::Application& sender) { LabelHint.SetCaption(sender.Hint()); };
    SetBorderStyle(ui::bsSingle);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
    SetPosition(ui::poScreenCenter);
    SetClientSize(DesignedClientWidth, DesignedClientHeight);
    LayOutImagesAndLabels();
    LayOutWelcomePage(*this);
    LayOutButtons();
    LayOutPageControls();
}

MainWindow::~MainWindow() { App().OnHint = nullptr; }

void MainWindow::LayOutImagesAndLabels() {
    for (ui::Image* image : {&ImageIconTop, &ImageIconBottom}) image->SetTransparent(true);
    Place(ImageIconTop, 473, 7, 32, 32, true);
    Place(ImageIconBottom, 7, 265, 32, 32, true);
    PlaceSizedLabel(LabelLicense, 7, 247, false);
    PlaceSizedLabel(LabelIdentity, 7, 70, true);
    PlaceCentredLabel(LabelDone, 112);
    PlaceCentredLabel(LabelReboot, 147);
}

void MainWindow::LayOutButtons() {
    // The bottom row of the pages after the welcome page.
    Place(BtnBack, 49, 266, 106, 29, false);
    Place(BtnPrint, 182, 266, 43, 29, false);
    BtnPrint.SetGlyph(PrinterGlyph());
    // The button shows its glyph alone; its caption is the name a screen
    // reader reads for it, and the hint line tells what it does. The text
    // table has no item for either.
    BtnPrint.SetCaption(PrintButtonName);
    BtnPrint.SetHint(PrintButtonHint);
    Place(BtnLicenseYes, 252, 266, 120, 29, false);
    Place(BtnProceed, 287, 266, 106, 29, false);
    BtnProceed.SetDefault(true);
    Place(BtnLicenseNo, 385, 266, 120, 29, false);
    Place(BtnAbort, 399, 266, 106, 29, false);

    // The end pages.
    Place(BtnDone, 196, 140, 120, 29, false);
    BtnDone.SetDefault(true);
    Place(BtnRebootNow, 129, 175, 120, 29, false);
    BtnRebootNow.SetDefault(true);
    Place(BtnRebootLater, 262, 175, 120, 29, false);
    BtnRebootLater.SetCancel(true);
}

void MainWindow::LayOutPageControls() {
    MemoLicense.SetScrollBars(ui::ssVertical);
    Place(MemoLicense, 7, 7, 498, 238, false);
    TreeComponents.SetReadOnly(true);
    TreeComponents.SetShowRoot(false);
    TreeComponents.SetIndent(19);
    // The tree ends at 189, one pixel above MemoComponent, and both overlap MemoLicense, so the
    // license and the components cannot be shown together.
    Place(TreeComponents, 7, 7, 498, 182, false);
    MemoComponent.SetReadOnly(true);
    MemoComponent.SetWantReturns(false);
    Place(MemoComponent, 7, 190, 498, 56, false);
    Place(CheckComponentsDetail, 161, 273, 120, 17, false);
}

void MainWindow::SetFixedCaptions(const std::vector<std::string>& texts) {
    engine::Messages text(texts);
    BtnBack.SetCaption(text.Text(item::Back));
    BtnProceed.SetCaption(text.Text(item::Proceed));
    BtnAbort.SetCaption(text.Text(item::Abort));
    CheckComponentsDetail.SetCaption(text.Text(item::Details));
}

}  // namespace wizard
