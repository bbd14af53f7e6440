// The wizard at the dpis of today's screens: every place of the design in
// pixels of the window's dpi, no control beyond the window, no text wider
// than its control, and a window moved to a monitor of another dpi laid out
// as one made there.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/wizard/wizard_fixture.h"
#include "wizard/component_images.h"
#include "wizard/stage_rows.h"
#include "wizard/welcome_page.h"
#include "ui/headless/text_metric.h"
#include "ui/text_layout.h"

namespace {

// The welcome screen's product, in a window made at the system's dpi.
class WizardAtDpi : public ::testing::TestWithParam<int> {
protected:
    std::unique_ptr<ui::headless::HeadlessBackend> owned = MakeBackend(GetParam());
    ui::headless::HeadlessBackend& sim = *owned;
    ui::Application app{std::move(owned)};
    wizard::MainWindow window{app};
    platform::sandbox::SandboxShellOpen shell;
    package::PackageHeader header;
    package::HeaderFieldValues fields = wizard_test::ProductFields();
    engine::ProductIdentity product;
    int extracted = 0;

    static std::unique_ptr<ui::headless::HeadlessBackend> MakeBackend(int dpi) {
        auto backend = std::make_unique<ui::headless::HeadlessBackend>();
        backend->SetScreen({1920, 1080}, 32);
        backend->SetDpi(ui::Dpi(dpi));
        return backend;
    }

    void SetUp() override {
        window.Show();
        header.Texts = package::writer::DefaultTexts();
        header.HeaderFields = package::EncodeHeaderFields(fields, false);
        product = engine::ProductIdentityOf(fields);
        wizard::WelcomeInputs inputs{header,
                                     fields,
                                     product,
                                     [this](const std::string&) { return extracted++; },
                                     [](int) { return std::string(); },
                                     [] { return true; },
                                     wizard::EnglishLongDate,
                                     shell,
                                     [](const ui::Form&) { return uintptr_t(0x1234); }};
        wizard::BuildWelcomeScreen(window, inputs);
    }

    ui::Dpi Dpi() const { return ui::Dpi(GetParam()); }
};

struct Place {
    const char* Name;
    ui::Control& (*Of)(wizard::MainWindow&);
    ui::Rect Designed;
};

#define CONTROL(name) #name, [](wizard::MainWindow& w) -> ui::Control& { return w.name; }

const Place Places[] = {
    {CONTROL(BtnInstall), {49, 126, 200, 29}},    {CONTROL(BtnReadme), {49, 161, 200, 29}},
    {CONTROL(BtnComponents), {49, 196, 200, 29}}, {CONTROL(BtnAdvanced), {49, 231, 200, 29}},
    {CONTROL(BtnExit), {49, 266, 200, 29}},       {CONTROL(LabelHint), {259, 126, 246, 134}},
    {CONTROL(ImageIconTop), {473, 7, 32, 32}},    {CONTROL(BtnProceed), {287, 266, 106, 29}},
    {CONTROL(MemoLicense), {7, 7, 498, 238}},     {CONTROL(TreeComponents), {7, 7, 498, 182}},
};

// The places in pixels, as a table: what a test under Wine finds too.
struct Expected {
    int Dpi;
    ui::Size Client;
    ui::Rect Install;
    ui::Rect Exit;
};

const Expected InPixels[] = {
    {96, {511, 302}, {49, 126, 200, 29}, {49, 266, 200, 29}},
    {120, {639, 378}, {61, 158, 250, 36}, {61, 333, 250, 36}},
    {144, {767, 453}, {74, 189, 300, 44}, {74, 399, 300, 44}},
    {192, {1022, 604}, {98, 252, 400, 58}, {98, 532, 400, 58}},
};

TEST_P(WizardAtDpi, EveryPlaceOfTheDesignIsScaledToTheWindowsDpi) {
    EXPECT_EQ(window.ClientWidth(), 511);  // the code above the widgets keeps its units
    EXPECT_EQ(sim.Inspect(window).ClientSize, Dpi().Scale(ui::Size{511, 302}));
    for (const Place& p : Places) {
        SCOPED_TRACE(p.Name);
        EXPECT_EQ(p.Of(window).BoundsRect(), p.Designed);
        EXPECT_EQ(sim.Inspect(p.Of(window)).Bounds, Dpi().Scale(p.Designed));
    }
    for (const Expected& e : InPixels) {
        if (e.Dpi != GetParam()) continue;
        EXPECT_EQ(sim.Inspect(window).ClientSize, e.Client);
        EXPECT_EQ(sim.Inspect(window.BtnInstall).Bounds, e.Install);
        EXPECT_EQ(sim.Inspect(window.BtnExit).Bounds, e.Exit);
    }
}

TEST_P(WizardAtDpi, NoControlLiesBeyondTheWindowAndNoTextIsWiderThanItsControl) {
    ui::WindowFacts form = sim.Inspect(window);
    for (ui::Control* control : window.Controls()) {
        ui::WindowFacts facts = sim.Inspect(*control);
        if (!facts.Visible) continue;
        SCOPED_TRACE(facts.Text);
        EXPECT_GE(facts.Bounds.Left, 0);
        EXPECT_GE(facts.Bounds.Top, 0);
        EXPECT_LE(facts.Bounds.Right(), form.ClientSize.Width);
        EXPECT_LE(facts.Bounds.Bottom(), form.ClientSize.Height);
        if (control->Kind() != ui::ControlKind::Label) continue;
        auto& label = static_cast<ui::Label&>(*control);
        if (label.WordWrap()) continue;
        ui::Size text =
            ui::headless::TextExtent(label.Font(), ui::DisplayText(label.Caption(), label.ShowAccelChar()), Dpi());
        EXPECT_LE(text.Width, facts.Bounds.Width);
        EXPECT_LE(text.Height, facts.Bounds.Height);
    }
}

// The header's first line is made of labels side by side: they neither
// overlap nor leave a gap wider than a blank at any dpi.
TEST_P(WizardAtDpi, TheHeaderLineStaysOneLine) {
    std::vector<ui::WindowFacts> first;
    for (ui::Control* control : window.Controls())
        if (control->Kind() == ui::ControlKind::Label && control->Top() == 7 && control->Visible())
            first.push_back(sim.Inspect(*control));
    ASSERT_GE(first.size(), 3u);
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_GE(first[i].Bounds.Left, first[i - 1].Bounds.Right() - 1) << first[i].Text;
        EXPECT_LE(first[i].Bounds.Left, first[i - 1].Bounds.Right() + Dpi().Scale(8)) << first[i].Text;
    }
}

TEST_P(WizardAtDpi, AWindowMovedToAnotherDpiIsLaidOutAsOneMadeThere) {
    for (int other : {96, 120, 144, 192}) {
        SCOPED_TRACE(std::to_string(GetParam()) + " to " + std::to_string(other) + " dpi");
        sim.ChangeDpi(window, ui::Dpi(other));
        ui::Dpi dpi(other);
        EXPECT_EQ(window.Dpi(), dpi);
        EXPECT_EQ(sim.Inspect(window).ClientSize, dpi.Scale(ui::Size{511, 302}));
        for (const Place& p : Places) EXPECT_EQ(sim.Inspect(p.Of(window)).Bounds, dpi.Scale(p.Designed)) << p.Name;
        // Labels sized to their text measure it again in the new font.
        for (ui::Control* control : window.Controls()) {
            if (control->Kind() != ui::ControlKind::Label || !static_cast<ui::Label*>(control)->AutoSize()) continue;
            ui::Size text = ui::MeasureCaption(app.GetBackend(), control->Font(), control->Caption(),
                                               static_cast<ui::Label*>(control)->ShowAccelChar(), dpi);
            EXPECT_EQ(control->Width(), text.Width) << control->Caption();
        }
    }
}

// The progress rows stack from the top of the generated rows, each label's
// text within it and each gauge below its label, inside the window.
TEST_P(WizardAtDpi, ProgressRowsStackWithinTheWindow) {
    wizard::HideWelcomePage(window);
    wizard::StageRows rows(window, 70);
    rows.AddStageRow("Copying C:\\Program Files\\Tallyman\\tallyman.exe");
    rows.AddStageRow("Writing the registry");
    std::vector<ui::WindowFacts> shown;
    for (ui::Control* control : window.Controls())
        if ((control->Kind() == ui::ControlKind::Label || control->Kind() == ui::ControlKind::Gauge) &&
            control->Visible() && control->Top() >= 70 && control != &window.LabelIdentity)
            shown.push_back(sim.Inspect(*control));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ((ui::Point{shown[0].Bounds.Left, shown[0].Bounds.Top}), Dpi().Scale(ui::Point{7, 70}));
    EXPECT_EQ(shown[1].Bounds.Left, Dpi().Scale(7));
    EXPECT_EQ(shown[1].Bounds.Width, Dpi().Scale(497));
    ui::Size client = sim.Inspect(window).ClientSize;
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].Text);
        EXPECT_LE(shown[i].Bounds.Right(), client.Width);
        EXPECT_LE(shown[i].Bounds.Bottom(), client.Height);
        if (i > 0) {
            EXPECT_GE(shown[i].Bounds.Top, shown[i - 1].Bounds.Bottom());
        }
    }
    EXPECT_LE(ui::headless::TextExtent(window.Font(), shown[0].Text, Dpi()).Width, shown[0].Bounds.Width);
}

INSTANTIATE_TEST_SUITE_P(HighDpi, WizardAtDpi, ::testing::Values(96, 120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace

namespace {

bool Holds(const ui::Bitmap& image, ui::Color color) {
    return std::find(image.Pixels().begin(), image.Pixels().end(), color) != image.Pixels().end();
}

// The state images are drawn again at the size of the window's dpi: a box
// with its frame on the edges of the box, the tick only in the chosen one.
TEST(ComponentImagesAtDpi, CheckBoxesAreDrawnAtTheScaledSize) {
    auto states = wizard::ComponentStateImages();
    const ui::Color green = ui::Rgb(0, 160, 0), black = ui::clBlack, white = ui::clWhite;
    for (int size : {20, 24, 32}) {
        SCOPED_TRACE(std::to_string(size) + " pixels");
        ui::Bitmap free = states->DrawnAt(1, size, size), chosen = states->DrawnAt(2, size, size);
        ASSERT_EQ(chosen.Width(), size);
        ASSERT_EQ(chosen.Height(), size);
        EXPECT_TRUE(Holds(chosen, green));
        EXPECT_FALSE(Holds(free, green));
        int first = (size + 8) / 16, middle = size / 2;
        EXPECT_EQ(free.Pixel(first, middle), black);           // the left edge of the frame
        EXPECT_EQ(free.Pixel(middle, middle), white);          // inside
        EXPECT_EQ(free.TransparentColor(), free.Pixel(0, 0));  // room around the box
    }
    // At the designed size the designed pixels.
    for (int i = 0; i < states->Count(); ++i) EXPECT_EQ(states->DrawnAt(i, 16, 16).Pixels(), (*states)[i].Pixels());
}

TEST(ComponentImagesAtDpi, NodePicturesKeepTheirPixelsWhenResized) {
    auto nodes = wizard::ComponentNodeImages();
    ui::Bitmap big = nodes->DrawnAt(wizard::niFolder, 32, 32);
    const ui::Bitmap& small = (*nodes)[wizard::niFolder];
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(big.Pixel(x, y), small.Pixel(x / 2, y / 2)) << x << "," << y;
}

}  // namespace
