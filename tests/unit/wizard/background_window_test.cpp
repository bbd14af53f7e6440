// The background window: its place over the whole screen, the captions laid
// out beside the image and near the bottom, the record's fonts, colours and
// shadows, its gradient, a broken image, and the activation it hands back.
#include <gtest/gtest.h>

#include "ui/picture_files.h"
#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/background_window.h"

namespace {

// A canvas that keeps the filled rectangles in the order of painting, so a test can address a
// gradient band by its index.
class Recorded : public ui::Canvas {
public:
    void FillRect(const ui::Rect& area, ui::Color color) override { Fills.push_back({area, color}); }
    std::vector<std::pair<ui::Rect, ui::Color>> Fills;
};

package::TBackground Record() {
    package::TBackground r;
    // The gradient changes in the blue channel alone, which lets the tests work out a band's
    // colour with one division.
    r.TopColor = ui::Rgb(0, 0, 200);
    r.BottomColor = ui::Rgb(0, 0, 0);
    r.TopShadowColor = ui::Rgb(40, 40, 40);
    r.BottomShadowColor = ui::Rgb(20, 20, 20);
    r.TopShadow = true;
    r.BottomShadow = true;
    r.TopFont = {"Times New Roman", ui::Rgb(255, 255, 255), 24, ui::fsBold | ui::fsItalic};
    r.BottomFont = {"Arial", ui::Rgb(192, 192, 192), 10, ui::fsUnderline};
    return r;
}

// The bitmap is encoded as file bytes and loaded again, so the picture takes the decoding route of
// a real image file. The height stays at 40; just the width matters for the place of the caption.
std::shared_ptr<const ui::Picture> PictureOfWidth(int width) {
    return ui::Picture::Load("backdrop.bmp", ui::BitmapFileOf(ui::Bitmap(width, 40, ui::clRed)));
}

// Builds the background over the wizard window of the base fixture. The constructor alone gives
// the form its place and border; SetUpBackground then fills in colours, image and captions from
// the record and the content.
class Background : public wizard_test::WizardWindow {
protected:
    wizard::TFormBackground background{app, window};

    // The image is handed over as a function, so loading happens inside SetUpBackground and a
    // failure there can be reported. A null function stands for no image.
    wizard::BackgroundContent Content(std::function<std::shared_ptr<const ui::Picture>()> image = nullptr) {
        return {"Tallyman 2.0", "Brindle Works & Sons", std::move(image)};
    }
};

TEST_F(Background, CoversTheScreenHiddenBorderlessAndBehindTheWizard) {
    EXPECT_FALSE(background.Visible());
    EXPECT_EQ(background.BoundsRect(), (ui::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(background.ClientWidth(), 1024);
    EXPECT_EQ(background.BorderStyle(), ui::bsNone);
    EXPECT_EQ(background.StaysBehind(), &window);
    // Creating the second form must leave the wizard as the application's main form.
    EXPECT_EQ(app.MainForm(), &window);
}

TEST_F(Background, WithoutAnImageTheTopCaptionStartsAtFifty) {
    wizard::SetUpBackground(background, Record(), Content());
    // Without a picture the image control keeps a size of 8 x 8. The caption follows at 21 + 8 +
    // 21 = 50, by the same sum that serves real images.
    EXPECT_EQ(background.Image.BoundsRect(), (ui::Rect{21, 21, 8, 8}));
    EXPECT_EQ(background.LabelTop.Left(), 50);
    EXPECT_EQ(background.LabelTop.Top(), 21);
    // The shadow lies 3 pixels to the right of and below its caption.
    EXPECT_EQ((ui::Point{background.LabelTopShadow.Left(), background.LabelTopShadow.Top()}), (ui::Point{53, 24}));
}

TEST_F(Background, AHundredPixelImagePutsTheTopCaptionAt142) {
    wizard::SetUpBackground(background, Record(), Content([] { return PictureOfWidth(100); }));
    EXPECT_EQ(background.Image.BoundsRect(), (ui::Rect{21, 21, 100, 40}));
    // 21 + 100 + 21 = 142: the left margin, the picture's width and a gap as wide as the margin.
    EXPECT_EQ(background.LabelTop.Left(), 142);
    EXPECT_EQ((ui::Point{background.LabelTopShadow.Left(), background.LabelTopShadow.Top()}), (ui::Point{145, 24}));
}

TEST_F(Background, TheBottomCaptionIsCentredWithItsBottom24PixelsAboveTheScreens) {
    wizard::SetUpBackground(background, Record(), Content());
    const ui::Label& bottom = background.LabelBottom;
    // A width of zero would mean that the text was not measured, and the centring below would say
    // nothing.
    ASSERT_GT(bottom.Width(), 0);
    EXPECT_EQ(bottom.Left(), (1024 - bottom.Width()) / 2);
    // The lower edge lies at 744, whatever the height of the text.
    EXPECT_EQ(bottom.BoundsRect().Bottom(), 768 - 24);
    EXPECT_EQ((ui::Point{background.LabelBottomShadow.Left(), background.LabelBottomShadow.Top()}),
              (ui::Point{bottom.Left() + 3, bottom.Top() + 3}));
}

TEST_F(Background, FontsColoursAndShadowsComeFromTheRecord) {
    wizard::SetUpBackground(background, Record(), Content());
    const ui::Font& top = background.LabelTop.Font();
    EXPECT_EQ(top.Name, "Times New Roman");
    EXPECT_EQ(top.Size, 24);
    EXPECT_EQ(top.Style, ui::fsBold | ui::fsItalic);
    EXPECT_EQ(top.Color, ui::Rgb(255, 255, 255));
    ui::Font shadow = top;
    shadow.Color = ui::Rgb(40, 40, 40);
    // Comparing whole fonts shows that the shadow differs from its caption in colour alone;
    // another size or style would make the two drift apart.
    EXPECT_EQ(background.LabelTopShadow.Font(), shadow);
    EXPECT_EQ(background.LabelBottom.Font().Name, "Arial");
    EXPECT_EQ(background.LabelBottomShadow.Font().Color, ui::Rgb(20, 20, 20));
    // The captions and their shadows show "&" as it stands.
    EXPECT_EQ(background.LabelBottom.Caption(), "Brindle Works & Sons");
    EXPECT_EQ(background.LabelBottomShadow.Caption(), "Brindle Works & Sons");
    // With accelerator characters on, "&" would be taken as the mark of an underlined letter and
    // vanish from the company's name.
    EXPECT_FALSE(background.LabelBottom.ShowAccelChar());
    EXPECT_FALSE(background.LabelBottomShadow.ShowAccelChar());
    EXPECT_EQ(background.LabelTop.Caption(), "Tallyman 2.0");
    EXPECT_TRUE(background.LabelTopShadow.Visible());
    EXPECT_TRUE(background.LabelBottomShadow.Visible());
    // 24 points are 32 pixels; 12 characters of 7 x 13 pixels at 8 points.
    EXPECT_EQ(background.LabelTop.Width(), 12 * 7 * 3);
}

TEST_F(Background, ShadowFlagsOfZeroHideBothShadowsThatStillHoldTheText) {
    package::TBackground record = Record();
    record.TopShadow = record.BottomShadow = false;
    wizard::SetUpBackground(background, record, Content());
    EXPECT_FALSE(background.LabelTopShadow.Visible());
    EXPECT_FALSE(background.LabelBottomShadow.Visible());
    // Hiding a shadow does not skip its set-up: the caption is assigned either way.
    EXPECT_EQ(background.LabelTopShadow.Caption(), "Tallyman 2.0");
}

// Band k, counted from 0, is Fills[k + 1] and has the blue value (192 - k) * 200 / 192 in whole
// numbers. Band 0 gives 200, band 96 gives 100 and band 191 gives 1, so the last band stops just
// short of the bottom colour.
TEST_F(Background, TheGradientRunsFromTheTopColourToTheBottomOneInBandsOfFourRows) {
    wizard::SetUpBackground(background, Record(), Content());
    Recorded canvas;
    background.Paint(canvas);
    // The form's own colour first, then 768 / 4 bands over the whole width.
    ASSERT_EQ(canvas.Fills.size(), 1u + 192u);
    EXPECT_EQ(canvas.Fills[1].first, (ui::Rect{0, 0, 1024, 4}));
    EXPECT_EQ(canvas.Fills[1].second, ui::Rgb(0, 0, 200));
    EXPECT_EQ(canvas.Fills[192].first, (ui::Rect{0, 764, 1024, 4}));
    EXPECT_EQ(canvas.Fills[192].second, ui::Rgb(0, 0, 200 / 192));
    EXPECT_EQ(canvas.Fills[97].second, ui::Rgb(0, 0, (96 * 200) / 192));
}

TEST_F(Background, EqualColoursPaintAUniformScreen) {
    package::TBackground record = Record();
    record.BottomColor = record.TopColor = ui::Rgb(10, 120, 30);
    wizard::SetUpBackground(background, record, {"", "", nullptr});
    Recorded canvas;
    background.Paint(canvas);
    // Starts at 1 because the first fill is the form's own colour, not a band.
    for (size_t i = 1; i < canvas.Fills.size(); ++i) ASSERT_EQ(canvas.Fills[i].second, ui::Rgb(10, 120, 30)) << i;
    EXPECT_EQ(background.LabelTop.Caption(), "");
}

TEST_F(Background, AnImageThatIsNotAPictureIsReportedAndTheCaptionsStayUnset) {
    // Two kinds of damage: bytes that are no picture at all, and a bitmap with a proper beginning
    // that is cut off long before its 100 x 40 pixels are complete.
    for (std::string bytes :
         {std::string("not a picture at all"), ui::BitmapFileOf(ui::Bitmap(100, 40, 0)).substr(0, 70)}) {
        // A new form for each case, so an empty caption cannot be left over from the one before.
        wizard::TFormBackground fresh{app, window};
        wizard::SetUpBackground(fresh, Record(), Content([&] { return ui::Picture::Load("backdrop.bmp", bytes); }));
        ASSERT_FALSE(sim.MessageBoxes().empty());
        const ui::MessageBoxRequest& box = sim.MessageBoxes().back().Request;
        EXPECT_NE(box.Text.find("backdrop.bmp"), std::string::npos) << box.Text;
        EXPECT_EQ(box.Icon, ui::miError);
        EXPECT_EQ(fresh.LabelTop.Caption(), "");
        EXPECT_EQ(fresh.LabelBottom.Caption(), "");
        // The order of the set-up shows here: the gradient's colours are taken over before the
        // image is loaded, the captions after it. A failed image therefore costs the captions but
        // not the gradient.
        EXPECT_EQ(fresh.StartColor, ui::Rgb(0, 0, 200));  // the gradient still shows
    }
    // The simulator collects the boxes of both rounds, so two means exactly one for each broken
    // image.
    EXPECT_EQ(sim.MessageBoxes().size(), 2u);
}

TEST_F(Background, ActivatingItHandsTheActivationToTheWizard) {
    background.Show();
    // The background covers the whole screen, so a click on it could otherwise bring it in front
    // of the wizard.
    sim.Activate(background);
    EXPECT_EQ(sim.ActiveForm(), &window);
}

}  // namespace
