// The background window: a borderless window over the whole screen behind
// the wizard, with a vertical gradient, an optional image in the top left
// corner, a caption beside it and a second one centred near the bottom of
// the screen, each with an optional drop shadow. It is purely decorative:
// it takes no input, and whenever it is activated it hands the activation
// back to the wizard, which always lies above it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "package/header.h"
#include "ui/ui.h"

namespace wizard {

class TFormBackground : public ui::Form {
public:
    // Made hidden, over the whole screen, behind `wizard`.
    TFormBackground(ui::Application& app, ui::Form& wizard);

    // The gradient's colours at the top and the bottom (colour values of the
    // package: red, green and blue in the low three bytes).
    ui::Color StartColor = 0;
    ui::Color EndColor = 0;

    // In creation order: each one lies above the ones before it.
    ui::Label LabelBottomShadow{*this};
    ui::Label LabelTopShadow{*this};
    ui::Image Image{*this};
    ui::Label LabelTop{*this};
    ui::Label LabelBottom{*this};

    // The top caption 21 pixels right of the image, the bottom one centred
    // with its bottom edge 24 pixels above the screen's, each shadow 3
    // pixels right of and below its caption.
    void LayOutLabels();

private:
    void FormCreate();
    void FormActivate();
    void FormPaint(ui::Canvas& canvas);

    ui::Form& wizard_;
};

// What the background shows besides its record: the header fields
// TopCaption and BottomCaption, and the image BackgroundImage names, loaded
// on demand (none when the field is empty). The loader raises the picture's
// error for a file that is not a picture or is cut short.
struct BackgroundContent {
    std::string TopCaption;
    std::string BottomCaption;
    std::function<std::shared_ptr<const ui::Picture>()> LoadImage;
};

// Colours, fonts and shadows from the record, then the image, then the
// captions, laid out. An image that cannot be loaded is reported through
// the application's standard error report; the captions are then not set,
// and the window still shows its gradient.
void SetUpBackground(TFormBackground& background, const package::TBackground& record, const BackgroundContent& content);

}  // namespace wizard
