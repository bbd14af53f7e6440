/*
 * Fills the welcome page from the package header in one pass. BuildWelcomeScreen places the header
 * labels from top to bottom, each step handing on the bottom it reached, then sets the button
 * texts, extracts the start-up files and tests the user's rights. The window must be laid out
 * beforehand, because a missing read-me moves buttons relative to their present places. File
 * numbers and the test's result go back in WelcomeScreen; errors pass through to the caller and
 * leave the page partly filled.
 */
#include "wizard/welcome_contents.h"

#include "engine/core/messages.h"
#include "engine/startup_files.h"
#include "wizard/header_labels.h"
#include "wizard/welcome_page.h"

namespace wizard {

namespace {

// Builds the header lines. The first runs from left to right by passing on an x position, the
// others go down by passing on a y position.
class HeaderBuilder {
public:
    HeaderBuilder(MainWindow& window, const WelcomeInputs& in) : window_(window), in_(in), texts_(in.Header.Texts) {}

    // "This program installs Publisher Product 1.0 on your computer.", with
    // the publisher and the product as links when they have addresses;
    // returns the line's bottom.
    int FirstLine(const package::HeaderFieldValues& f) {
        int x = AddHeaderLabel(window_, 7, 7, texts_.Text(item::Installs) + " ").BoundsRect().Right();
        // The gap after the publisher is added as a distance, not as text, so a link does not
        // include a trailing blank. If the publisher ends at 200 and a blank is 4 wide, the title
        // starts at 204. Without a publisher, the blank ending the first label is the gap.
        if (!f.Publisher.empty()) x = LabelOrLink(x, f.Publisher, f.PublisherUrl).BoundsRect().Right() + BlankWidth();
        // The blank belongs to the version: "Product" and "1.0" give "Product 1.0", while an empty
        // version gives "Product" with nothing after it.
        std::string title = f.ProductName + (f.ProductVersion.empty() ? "" : " " + f.ProductVersion);
        x = LabelOrLink(x, title, f.ProductUrl).BoundsRect().Right();
        return AddHeaderLabel(window_, x, 7, " " + texts_.Text(item::OnYourComputer)).BoundsRect().Bottom();
    }

    int DateLine(int y, int32_t releaseDate) {
        std::string line =
            package::FormatText(texts_.Text(item::ReleasedOn) + " ", item::ReleasedOn, in_.LongDate(releaseDate));
        return AddHeaderLabel(window_, 7, y, line).BoundsRect().Bottom();
    }

    int NoteLine(int y, const std::string& note) { return AddHeaderLabel(window_, 7, y, note).BoundsRect().Bottom(); }

private:
    ui::Label& LabelOrLink(int x, const std::string& text, const std::string& url) {
        if (url.empty()) return AddHeaderLabel(window_, x, 7, text);
        return AddHeaderLink(window_, in_.Shell, in_.HandleOf, x, 7, text, url);
    }
    // Measured with the window's own font and resolution, so the gap follows both.
    int BlankWidth() { return window_.App().GetBackend().TextExtent(window_.Font(), " ", window_.Dpi()).Width; }

    MainWindow& window_;
    const WelcomeInputs& in_;
    engine::Messages texts_;
};

// Replaces the hints outright, so anything appended to them has to come later.
void SetButtonTexts(MainWindow& w, const engine::Messages& texts, const std::string& productTitle) {
    w.BtnInstall.SetCaption(texts.Text(item::Install));
    w.BtnInstall.SetHint(texts.Format(item::InstallHint, productTitle));
    struct Pair {
        ui::Button& Button;
        package::TextItem Caption, Hint;
    };
    for (const Pair& p :
         {Pair{w.BtnReadme, item::Readme, item::ReadmeHint},
          Pair{w.BtnComponents, item::Components, item::ComponentsHint},
          Pair{w.BtnAdvanced, item::Advanced, item::AdvancedHint}, Pair{w.BtnExit, item::Exit, item::ExitHint}}) {
        p.Button.SetCaption(texts.Text(p.Caption));
        p.Button.SetHint(texts.Text(p.Hint));
    }
    // Abort shares the hint of Exit; its caption is left alone here.
    w.BtnAbort.SetHint(texts.Text(item::ExitHint));
}

// The start-up file the header names, extracted; -1 when it names none.
int StartupFile(const WelcomeInputs& in, const std::string& name) {
    return name.empty() ? -1 : in.ExtractStartupFile(name);
}

void ShowIcon(MainWindow& w, const WelcomeInputs& in, const std::string& name, int number) {
    // Loading comes before any change: if it raises, both images and the window keep what they
    // had. Afterwards all three share the one picture.
    std::shared_ptr<const ui::Picture> icon = ui::Picture::Load(name, in.ReadStartupFile(number));
    w.ImageIconTop.SetPicture(icon);
    w.ImageIconBottom.SetPicture(icon);
    w.SetIcon(icon);
}

// Each file is shown as soon as it is extracted: an icon that is no icon
// stops the showing before the files behind it are extracted.
void TakeStartupFile(MainWindow& w, const WelcomeInputs& in, WelcomeScreen& s, const engine::WelcomeFileField& file) {
    // The table entry holds a pointer to a member, which selects the header field that names this
    // file.
    const std::string& name = in.Fields.*file.Name;
    int number = StartupFile(in, name);
    switch (file.File) {
        case engine::WelcomeFile::Icon:
            s.IconFile = number;
            if (number >= 0) ShowIcon(w, in, name, number);
            break;
        case engine::WelcomeFile::Readme:
            s.ReadmeFile = number;
            // ShowWelcomePage reads this flag each time the page returns, so hiding the button
            // alone would not last.
            w.HasReadme = number >= 0;
            if (!w.HasReadme) RemoveReadmeButton(w);
            break;
        case engine::WelcomeFile::License: s.LicenseFile = number; break;
        case engine::WelcomeFile::SupportDll: s.SupportDllFile = number; break;
    }
}

void TakeStartupFiles(MainWindow& w, const WelcomeInputs& in, WelcomeScreen& s) {
    // The table's order is the order of extraction, and it matters because each file is read from
    // the package's current position.
    for (const engine::WelcomeFileField& file : engine::WelcomeFiles) TakeStartupFile(w, in, s, file);
}

// Without the right to install, only Readme and Exit stay usable, and two
// lines below the header, after a gap, say why.
void ShowNotAllowed(MainWindow& w, const engine::Messages& texts, int headerBottom) {
    // Disabled buttons cannot take the focus, so FocusDefaultButton passes over them even while
    // Install is still the default.
    for (ui::Button* button : {&w.BtnInstall, &w.BtnComponents, &w.BtnAdvanced}) button->SetEnabled(false);
    int bottom = AddHeaderLabel(w, 7, headerBottom + 14, texts.Text(item::NotAllowed)).BoundsRect().Bottom();
    AddHeaderLabel(w, 7, bottom, texts.Text(item::LogOnAsAdministrator));
}

}  // namespace

WelcomeScreen BuildWelcomeScreen(MainWindow& window, const WelcomeInputs& in) {
    WelcomeScreen screen;
    engine::Messages texts(in.Header.Texts);

    HeaderBuilder header(window, in);
    int y = header.FirstLine(in.Fields);
    std::string caption = texts.Format(item::Caption, in.Product.ProductTitle);
    window.SetCaption(caption);
    window.App().SetTitle(caption);
    y = header.DateLine(y, in.Product.ReleaseDate);
    y = header.NoteLine(y, in.Fields.ReleaseNote);

    SetButtonTexts(window, texts, in.Product.ProductTitle);
    TakeStartupFiles(window, in, screen);
    // Tested last, so a package error ends the build before the test writes to the registry.
    screen.CanInstall = in.TestRegistryAccess();
    // Here y is the bottom of the release note; at 60, the first line of the explanation starts at
    // 74.
    if (!screen.CanInstall) ShowNotAllowed(window, texts, y);
    return screen;
}

}  // namespace wizard
