// The wizard's one window: 511 x 302 client pixels, every control of every
// page at its designed place, hidden unless it belongs to the welcome page.
// Pages show and hide sets of these controls; Back and Proceed are re-wired
// by each page that shows them. The members are declared in tab order
// (windowed controls) and stacking order (labels and images), which is the
// order the form takes them in.
#pragma once
#include <string>
#include <vector>

#include "package/text_items.h"
#include "ui/ui.h"

namespace wizard {

// The text items, by the names of the table.
namespace item = package::item;

// The Print button's name for screen readers and its hint.
inline constexpr const char* PrintButtonName = "Print";
inline constexpr const char* PrintButtonHint = "Print this text on the default printer.";

class MainWindow : public ui::Form {
public:
    // Shows the application's hint (that of the control under the mouse
    // pointer) in LabelHint for as long as the window lives.
    explicit MainWindow(ui::Application& app);
    ~MainWindow() override;

    // Captions of Back, Proceed, Abort and the components details check
    // box, set when the window is created.
    void SetFixedCaptions(const std::vector<std::string>& texts);

    ui::Image ImageIconTop{*this};
    ui::Image ImageIconBottom{*this};
    ui::Label LabelLicense{*this};
    ui::Label LabelIdentity{*this};
    ui::Label LabelHint{*this};
    ui::Label LabelDone{*this};
    ui::Label LabelReboot{*this};

    ui::Button BtnInstall{*this};
    ui::Button BtnReadme{*this};
    ui::Button BtnComponents{*this};
    ui::Button BtnAdvanced{*this};
    ui::Button BtnExit{*this};
    ui::RichEdit MemoLicense{*this};
    ui::TreeView TreeComponents{*this};
    ui::Memo MemoComponent{*this};
    ui::Button BtnBack{*this};
    ui::Button BtnPrint{*this};
    ui::Button BtnLicenseYes{*this};
    ui::Button BtnLicenseNo{*this};
    ui::CheckBox CheckComponentsDetail{*this};
    ui::Button BtnProceed{*this};
    ui::Button BtnAbort{*this};
    ui::Button BtnDone{*this};
    ui::Button BtnRebootNow{*this};
    ui::Button BtnRebootLater{*this};

    // What the welcome page holds besides its fixed controls.
    bool HasReadme = false;                // BtnReadme belongs to the page
    bool HasComponents = false;            // BtnComponents belongs to the page
    std::vector<ui::Label*> StatusLabels;  // lines about a previous installation

private:
    void LayOutImagesAndLabels();
    void LayOutButtons();
    void LayOutPageControls();
};

// Client size of the window as designed.
inline constexpr int DesignedClientWidth = 511;
inline constexpr int DesignedClientHeight = 302;

}  // namespace wizard
