// The wizard's one window: 511 x 302 client pixels, every control of every
// page at its designed place, hidden unless it belongs to the welcome page.
// Pages show and hide sets of these controls; Back and Proceed are re-wired
// by each page that shows them. The members are declared in tab order
// (windowed controls) and stacking order (labels and images), which is the
// order the form takes them in.
#pragma once
#include <string>
#include <vector>

#include "ui/ui.h"

namespace wizard {

// Text-table items of the window's fixed captions and of the welcome page.
namespace item {
inline constexpr int Caption = 0;
inline constexpr int Installs = 1;
inline constexpr int OnYourComputer = 2;
inline constexpr int ReleasedOn = 3;
inline constexpr int Install = 4, InstallHint = 5;
inline constexpr int Readme = 6, ReadmeHint = 7;
inline constexpr int Components = 8, ComponentsHint = 9;
inline constexpr int Advanced = 10, AdvancedHint = 11;
inline constexpr int Exit = 12, ExitHint = 13;
inline constexpr int NotAllowed = 14, LogOnAsAdministrator = 15;
inline constexpr int Back = 28, Proceed = 29, Abort = 30;
inline constexpr int AbortedButton = 35;
inline constexpr int Details = 38;
inline constexpr int Done = 45, DoneButton = 46;
inline constexpr int RestartNotice = 47, RestartNow = 48, RestartLater = 49;
inline constexpr int InsertVolume = 50;
inline constexpr int Aborted = 68, DoneWithErrors = 69;
}  // namespace item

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
