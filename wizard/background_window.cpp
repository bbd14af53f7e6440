/*
 * Makes the decorative window behind the wizard and fills it from a package record. The
 * constructor gives the labels and the image provisional places and hooks activation and painting.
 * SetUpBackground then sets colours, fonts, image and captions in that order and ends with
 * LayOutLabels, which needs the final sizes. Painting computes the gradient afresh from StartColor
 * and EndColor, so no bitmap of it is kept here.
 */
#include "wizard/background_window.h"

#include "wizard/gradient.h"

namespace wizard {

namespace {

// Labels size themselves to their text and show "&" as it stands.
void PlaceCaption(ui::Label& label, int left, int top, bool centred) {
    label.SetTransparent(true);
    label.SetShowAccelChar(false);
    if (centred) label.SetAlignment(ui::taCenter);
    label.SetLeft(left);
    label.SetTop(top);
}

ui::Font FontOf(const package::TFontRecord& record) {
    ui::Font font;
    font.Name = record.Name;
    font.Size = record.Size;
    // Of the record's style value just these four bits pass; whatever else is set is dropped.
    font.Style = record.Style & (ui::fsBold | ui::fsItalic | ui::fsUnderline | ui::fsStrikeOut);
    font.Color = record.Color;
    return font;
}

ui::Font Recoloured(ui::Font font, ui::Color color) {
    font.Color = color;
    return font;
}

void SetCaption(ui::Label& caption, ui::Label& shadow, const std::string& text) {
    caption.SetCaption(text);
    shadow.SetCaption(text);
}

}  // namespace

TFormBackground::TFormBackground(ui::Application& app, ui::Form& wizard) : Form(app), wizard_(wizard) {
    PlaceCaption(LabelBottomShadow, 49, 56, true);
    PlaceCaption(LabelTopShadow, 49, 28, false);
    Image.SetTransparent(false);
    Image.SetAutoSize(true);
    Image.SetBounds(21, 21, 8, 8);
    PlaceCaption(LabelTop, 42, 21, false);
    PlaceCaption(LabelBottom, 42, 49, true);
    FormCreate();
    OnActivate = [this](ui::Form&) { FormActivate(); };
    OnPaint = [this](ui::Form&, ui::Canvas& canvas) { FormPaint(canvas); };
}

void TFormBackground::FormCreate() {
    SetBorderStyle(ui::bsNone);
    SetStaysBehind(&wizard_);
    ui::Size screen = App().ScreenSize();
    SetBounds(0, 0, screen.Width, screen.Height);
}

// A click on the background brings the wizard to the front, with the focus.
void TFormBackground::FormActivate() {
    if (wizard_.Visible()) wizard_.SetFocus();
}

void TFormBackground::FormPaint(ui::Canvas& canvas) {
    for (const GradientBand& band : GradientBands(ClientWidth(), ClientHeight(), StartColor, EndColor))
        canvas.FillRect(band.Area, band.Color);
}

void TFormBackground::LayOutLabels() {
    // The left margin counts twice, before the image and as the gap after it: with Left 21 and an
    // image 100 wide the caption starts at 142.
    LabelTop.SetLeft(2 * Image.Left() + Image.Width());
    LabelTopShadow.SetBounds(LabelTop.Left() + 3, LabelTop.Top() + 3, LabelTopShadow.Width(), LabelTopShadow.Height());
    // With 768 pixels of height, a caption 40 high and LabelTop at 21, the top is 768 - 40 - 21 -
    // 3 = 704 and the bottom edge 744.
    LabelBottom.SetBounds((ClientWidth() - LabelBottom.Width()) / 2,
                          ClientHeight() - LabelBottom.Height() - LabelTop.Top() - 3, LabelBottom.Width(),
                          LabelBottom.Height());
    LabelBottomShadow.SetBounds(LabelBottom.Left() + 3, LabelBottom.Top() + 3, LabelBottomShadow.Width(),
                                LabelBottomShadow.Height());
}

void SetUpBackground(TFormBackground& background, const package::TBackground& record,
                     const BackgroundContent& content) {
    background.StartColor = record.TopColor;
    background.EndColor = record.BottomColor;
    background.LabelTop.SetFont(FontOf(record.TopFont));
    background.LabelTopShadow.SetVisible(record.TopShadow);
    // Copies the caption's font, so it must follow the line that sets that font; the colour is all
    // that differs.
    background.LabelTopShadow.SetFont(Recoloured(background.LabelTop.Font(), record.TopShadowColor));
    background.LabelBottom.SetFont(FontOf(record.BottomFont));
    background.LabelBottomShadow.SetVisible(record.BottomShadow);
    background.LabelBottomShadow.SetFont(Recoloured(background.LabelBottom.Font(), record.BottomShadowColor));
    try {
        // An empty loader or a null picture is no error: the window goes without an image and the
        // captions are still set.
        if (content.LoadImage)
            if (auto picture = content.LoadImage()) {
                background.Image.SetTransparent(record.ImageTransparent);
                background.Image.SetPicture(std::move(picture));
            }
    } catch (...) {
        background.App().HandleException(std::current_exception());
        return;
    }
    SetCaption(background.LabelTop, background.LabelTopShadow, content.TopCaption);
    SetCaption(background.LabelBottom, background.LabelBottomShadow, content.BottomCaption);
    // Comes last: the labels size themselves to font and text and the image to its picture, and
    // the positions are computed from those sizes.
    background.LayOutLabels();
}

}  // namespace wizard
