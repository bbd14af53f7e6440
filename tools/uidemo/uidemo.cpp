// uidemo: a form of the wizard's size (511 x 302 client pixels) with one of
// each widget on real windows, a gradient background, a link with a hand
// cursor and a gauge at 40 %, to look at the widgets as users will see them.
#include <memory>
#include <string>

#include "tools/uidemo/artwork.h"
#include "ui/picture_files.h"
#include "ui/ui.h"
#include "ui/win32/win32_ui.h"

namespace {

// A label that turns blue under the pointer and red while pressed.
class LinkLabel : public ui::Label {
public:
    explicit LinkLabel(ui::Form& owner) : Label(owner) {
        SetCursor(ui::crHandPoint);
        SetTransparent(true);
    }
    // Coming back with the button still held shows red, not blue, because pressed_ survives
    // MouseLeave.
    void MouseEnter() override { Recolor(pressed_ ? ui::clRed : ui::clBlue); }
    // saved_ is never reassigned, so leaving the label brings back the window text colour,
    // whatever colour a caller may have given its font.
    void MouseLeave() override { Recolor(saved_); }
    void MouseDown(ui::MouseButton, ui::ShiftState, int, int) override {
        pressed_ = true;
        Recolor(ui::clRed);
    }
    void MouseUp(ui::MouseButton, ui::ShiftState, int, int) override {
        pressed_ = false;
        Recolor(ui::clBlue);
    }

private:
    // Works on a copy of the current font and changes only its colour, so the other font
    // attributes stay as they were.
    void Recolor(ui::Color color) {
        ui::Font font = Font();
        font.Color = color;
        SetFont(font);
    }
    bool pressed_ = false;
    ui::Color saved_ = ui::clWindowText;
};

// The window's gradient: bands of four pixel rows from the button highlight
// colour down to the button shadow colour.
void PaintGradient(ui::Form& form, ui::Canvas& canvas) {
    ui::Application& app = form.App();
    // Below 15 bits per pixel no band is painted at all.
    if (app.ColorDepth() < 15) return;
    // The two system colours are resolved to plain RGB first, because the mixing below works on
    // single channels.
    ui::Color start = app.ColorToRgb(ui::clBtnHighlight), end = app.ColorToRgb(ui::clBtnShadow);
    int bands = form.Height() / 4;
    // Weighted mean of one channel: with 75 bands, a = 255, b = 160 and i = 30 it gives (45 * 255
    // + 30 * 160) / 75 = 217. Band 0 is exactly the start colour and the last band stops one step
    // short of the end colour. The division is reached only from the loop, which does not run when
    // there are no bands.
    auto mix = [bands](int i, uint8_t a, uint8_t b) { return uint8_t(((bands - i) * a + i * b) / bands); };
    for (int i = 0; i < bands; ++i) {
        ui::Color c = ui::Rgb(mix(i, ui::RedOf(start), ui::RedOf(end)), mix(i, ui::GreenOf(start), ui::GreenOf(end)),
                              mix(i, ui::BlueOf(start), ui::BlueOf(end)));
        canvas.FillRect({0, 4 * i, form.Width(), 4}, c);
    }
}

// The demo window. Its constructor sets up the form and then adds the widgets in three groups:
// header, left column and right column. hint_ is created by its member initialiser before the
// constructor body runs, so both the hint handler and BuildRightColumn can rely on it.
class DemoForm : public ui::Form {
public:
    explicit DemoForm(ui::Application& app) : Form(app) {
        SetCaption("Cobblestow widgets");
        SetClientSize(511, 302);
        SetPosition(ui::poScreenCenter);
        OnPaint = PaintGradient;
        // Copies the application's current hint into the label of the right column, so the hints
        // set on the widgets below can be read in the window itself.
        app.OnHint = [this](ui::Application& a) { hint_.SetCaption(a.Hint()); };
        // Loaded once and shared: the same picture serves as the window icon and in the two images
        // of the header.
        auto icon = ui::Picture::Load("demo.ico", ui::IconFileOf(uidemo::ProgramIcon()));
        SetIcon(icon);
        BuildHeader(icon);
        BuildLeftColumn();
        BuildRightColumn();
    }

private:
    ui::Label& AddLabel(int left, int top, const std::string& caption) {
        auto& label = Add<ui::Label>();
        label.SetTransparent(true);
        // Without this the "&" in "2024 & signed." would be taken as an accelerator mark instead
        // of being shown.
        label.SetShowAccelChar(false);
        label.SetCaption(caption);
        label.SetLeft(left);
        label.SetTop(top);
        return label;
    }

    void BuildHeader(const std::shared_ptr<const ui::Picture>& icon) {
        ui::Label& intro = AddLabel(7, 7, "Welcome to the installation of ");
        auto& link = Add<LinkLabel>();
        link.SetCaption("Halcyra Demo 1.0");
        link.SetHint("Halcyra Demo 1.0\rhttp://www.example.com/");
        // The sentence is made of three labels laid end to end: each one starts at the right edge
        // of the one before. The captions must therefore be set before the edges are read.
        link.SetBounds(intro.BoundsRect().Right(), 7, link.Width(), link.Height());
        AddLabel(link.BoundsRect().Right(), 7, " .");
        AddLabel(7, 20, "Released on 20 December 2024 & signed.");
        // The icon appears at the top right and the bottom left. The first ends at 473 + 32 = 505,
        // the right edge that the memo's neighbour, the gauge and the exit button keep too.
        for (ui::Point at : {ui::Point{473, 7}, ui::Point{7, 265}}) {
            auto& image = Add<ui::Image>();
            image.SetBounds(at.X, at.Y, 32, 32);
            image.SetPicture(icon);
        }
    }

    void BuildLeftColumn() {
        auto& install = Add<ui::Button>();
        install.SetCaption("&Install");
        install.SetHint("Installs Halcyra Demo 1.0 on this computer.");
        install.SetDefault(true);
        install.SetBounds(7, 40, 120, 25);
        auto& print = Add<ui::Button>();
        print.SetGlyph(uidemo::PrinterGlyph());
        print.SetHint("Prints the text.");
        // Ends at 130 + 43 = 173, in line with the folder field, the check box and the tree, which
        // span 7 to 7 + 166.
        print.SetBounds(130, 40, 43, 25);
        auto& folder = Add<ui::Edit>();
        folder.SetText("C:\\Program Files\\Demo");
        folder.SetHint("The folder the program goes into.");
        folder.SetBounds(7, 72, 166, 21);
        auto& details = Add<ui::CheckBox>();
        details.SetCaption("Show details");
        details.SetChecked(true);
        details.SetBounds(7, 98, 166, 17);
        BuildTree();
    }

    void BuildTree() {
        auto& tree = Add<ui::TreeView>();
        tree.SetBounds(7, 120, 166, 140);
        tree.SetReadOnly(true);
        tree.SetImages(uidemo::NodeImages());
        tree.SetStateImages(uidemo::CheckImages());
        tree.SetHint("Choose the components to install.");
        // state picks the picture from the state images, separately from the node image, which is
        // 0 for these four rows.
        struct Row {
            const char* name;
            int state;
        } rows[] = {{"Program files", 4}, {"Help files", 2}, {"Samples", 1}, {"Old plug-ins", 5}};
        for (const Row& row : rows) {
            ui::TreeNode& node = tree.AddChild(nullptr, row.name);
            node.SetImageIndex(0);
            node.SetSelectedIndex(0);
            node.SetStateIndex(row.state);
        }
        // Hangs below "Program files", the first row, so the loop above has to run before this.
        ui::TreeNode& folder = tree.AddChild(&tree.TopLevelItem(0), "C:\\Program Files\\Demo");
        folder.SetImageIndex(1);
        // The folder is the one node that changes its picture when selected (1 to 2); the others
        // use the same index for both.
        folder.SetSelectedIndex(2);
        for (auto [name, image] : {std::pair{"demo.exe", 3}, {"Demo", 4}, {"Demo on the web", 5}}) {
            ui::TreeNode& entry = tree.AddChild(&folder, name);
            entry.SetImageIndex(image);
            entry.SetSelectedIndex(image);
        }
        // Comes last so that the folder and its entries, added just before, are opened as well.
        tree.FullExpand();
    }

    void BuildRightColumn() {
        auto& memo = Add<ui::Memo>();
        memo.SetReadOnly(true);
        memo.SetWantReturns(false);
        memo.SetText("The program, its libraries and its settings.\r\nNeeded by every other part.");
        memo.SetBounds(180, 40, 160, 80);
        auto& license = Add<ui::RichEdit>();
        // A small sample of RTF features: \fs18 counts half points, so the text is 9 pt, and \cf1
        // takes the first colour of the table, a dark blue.
        license.LoadFromString(
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue160;}"
            "\\f0\\fs18{\\b License}\\par You may use this {\\cf1 demo} freely.\\par Read \\i every\\i0  word.\\par}");
        license.SetBounds(345, 44, 160, 76);
        // With automatic sizing off, the label keeps its 325 x 40 box and wraps long hints inside
        // it rather than changing size with each hint.
        hint_.SetAutoSize(false);
        hint_.SetWordWrap(true);
        hint_.SetTransparent(true);
        hint_.SetBounds(180, 126, 325, 40);
        auto& row = AddLabel(180, 175, "Copying C:\\Program Files\\Demo\\demo.exe");
        auto& gauge = Add<ui::Gauge>();
        // Placed from the measured label, so the gauge stays right under the text if the font
        // makes it taller.
        gauge.SetBounds(180, row.BoundsRect().Bottom(), 325, row.Height() + 7);
        gauge.SetMaxValue(1000);
        gauge.SetProgress(400);
        auto& exit = Add<ui::Button>();
        exit.SetCaption("E&xit");
        exit.SetHint("Leaves the demo.");
        exit.SetCancel(true);
        exit.SetBounds(399, 266, 106, 29);
        exit.OnClick = [this](ui::Control&) { PostCloseRequest(); };
    }

    ui::Label& hint_ = Add<ui::Label>();
};

}  // namespace

int main() {
    // Created outside the try block because the form refers to it and the handler below still
    // needs it to report the error.
    ui::Application app(ui::win32::MakeBackend());
    app.SetTitle("Cobblestow widgets");
    try {
        DemoForm form(app);
        form.Show();
        app.Run();
    } catch (...) {
        app.HandleException(std::current_exception());
        return 1;
    }
    return 0;
}
