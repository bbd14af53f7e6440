// The items of the text table: each one's name, its number and the arguments
// it is formatted with. The runtime, the uninstaller, the package writer's
// built-in texts and vpack's checks all name items from here, and formatting
// an item with other arguments than it lists does not compile.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/format.h"

namespace package {

// The number of text items every package carries.
inline constexpr int TextItemCount = 75;

// One item of the text table. Arguments holds one letter per format argument,
// in order: 's' a string (%s), 'd' an integer (%d); it is empty for a text
// shown as it stands.
struct TextItem {
    int Number;
    std::string_view Arguments;

    constexpr operator int() const { return Number; }  // implicit: an index into the texts
};

// The items by name. Beside each: where it is shown and, in brackets, the
// arguments it is formatted with.
namespace item {
// The main window
inline constexpr TextItem Caption{0, "s"};               // its caption and the application's title [ProductTitle]
inline constexpr TextItem Installs{1, ""};               // the welcome title's words before the product
inline constexpr TextItem OnYourComputer{2, ""};         // and after it
inline constexpr TextItem ReleasedOn{3, "s"};            // the release date's line [the date in the long date format]
inline constexpr TextItem Install{4, ""};                // the Install button's caption
inline constexpr TextItem InstallHint{5, "s"};           // its hint [ProductTitle]
inline constexpr TextItem Readme{6, ""};                 // the Readme button's caption
inline constexpr TextItem ReadmeHint{7, ""};             // its hint
inline constexpr TextItem Components{8, ""};             // the Components button's caption
inline constexpr TextItem ComponentsHint{9, ""};         // its hint
inline constexpr TextItem Advanced{10, ""};              // the Advanced button's caption
inline constexpr TextItem AdvancedHint{11, ""};          // its hint
inline constexpr TextItem Exit{12, ""};                  // the Exit button's caption
inline constexpr TextItem ExitHint{13, ""};              // also the Abort button's hint
inline constexpr TextItem NotAllowed{14, ""};            // the notice when the setup may not install
inline constexpr TextItem LogOnAsAdministrator{15, ""};  // its second line
// The license page
inline constexpr TextItem LicenseQuestion{16, ""};  // above the license text
inline constexpr TextItem LicenseYes{17, ""};       // the button that accepts it
inline constexpr TextItem LicenseNo{18, ""};        // the one that declines it
// The identity page: its introduction, then a label and a hint per field
inline constexpr TextItem IdentityHeading{19, ""};
inline constexpr TextItem IdentityLabel1{20, ""}, IdentityHint1{21, ""};
inline constexpr TextItem IdentityLabel2{22, ""}, IdentityHint2{23, ""};
inline constexpr TextItem IdentityLabel3{24, ""}, IdentityHint3{25, ""};
inline constexpr TextItem IdentityLabel4{26, ""}, IdentityHint4{27, ""};
// The generic buttons
inline constexpr TextItem Back{28, ""};
inline constexpr TextItem Proceed{29, ""};
inline constexpr TextItem Abort{30, ""};
// The advanced page: the captions of the three install folders (they may hold
// an "&" accelerator), the file types' introduction, the folder dialog
inline constexpr TextItem AppFolderCaption{31, ""};        // %APPFOLDER%
inline constexpr TextItem AppCommonFolderCaption{32, ""};  // %APPCOMMONFOLDER%
inline constexpr TextItem AppMenuCaption{33, ""};          // %APPMENU%
inline constexpr TextItem FileTypesIntroduction{34, ""};
inline constexpr TextItem OkButton{35, ""};      // the folder dialog's OK; the Done button after an abort
inline constexpr TextItem CancelButton{36, ""};  // the folder dialog's Cancel
// The components page
inline constexpr TextItem SpaceRequired{37, "sd"};  // [the size text, the percentage of the drive's free space]
inline constexpr TextItem Details{38, ""};          // the details check box
inline constexpr TextItem UnusedAfterDetails{39, ""};
// The progress page
inline constexpr TextItem InstallingFile{40, "s"};    // [destination path]
inline constexpr TextItem CreatingShortcut{41, "s"};  // [the shortcut's target]
inline constexpr TextItem RegistryRow{42, ""};
inline constexpr TextItem FileTypesRow{43, ""};
inline constexpr TextItem RemovingRow{44, ""};  // removing what the previous installation left
// The end pages and the restart
inline constexpr TextItem Done{45, "s"};  // [ProductName + " " + ProductVersion]
inline constexpr TextItem DoneButton{46, ""};
inline constexpr TextItem RestartNotice{47, ""};
inline constexpr TextItem RestartNow{48, ""};
inline constexpr TextItem RestartLater{49, ""};
// The prompt for a missing volume file
inline constexpr TextItem InsertVolume{50, "d"};  // [the volume number]
// The welcome screen's notice of a previous installation: found, then the
// lines for a newer, the same or an older release. NewerLine2 is also
// appended to the Install button's hint, SameLine3 to the Components button's
// in the newer and the same case.
inline constexpr TextItem PreviousFound{51, "s"};  // [the product title its log records]
inline constexpr TextItem NewerLine1{52, ""}, NewerLine2{53, ""};
inline constexpr TextItem SameLine1{54, ""}, SameLine2{55, ""}, SameLine3{56, ""};
inline constexpr TextItem OlderLine1{57, ""}, OlderLine2{58, ""};
// The uninstaller's texts, which the install log carries unformatted
inline constexpr TextItem UninstallDescription{59, "s"};  // also the uninstall shortcut's [ProductTitle]
inline constexpr TextItem UninstallQuestion{60, ""};
inline constexpr TextItem UninstallWorking{61, ""};
inline constexpr TextItem UninstallRemoved{62, ""};
inline constexpr TextItem UninstallStayed{63, ""};  // followed by what stayed
inline constexpr TextItem UninstallTitle{64, ""};
inline constexpr TextItem UninstallName{65, "s"};  // the uninstall shortcut's name [ProductTitle]
// The installation's errors and how it ended
inline constexpr TextItem ErrorIntroduction{66, "s"};  // [ProductTitle]
inline constexpr TextItem ContinueQuestion{67, ""};
inline constexpr TextItem Aborted{68, ""};
inline constexpr TextItem DoneWithErrors{69, "s"};  // [ProductName + " " + ProductVersion]
inline constexpr TextItem ErrorAdvice{70, ""};      // after DamagedFile, UnwritableFile, UncreatableFolder
inline constexpr TextItem UnusedAfterErrorAdvice{71, ""};
inline constexpr TextItem DamagedFile{72, "ss"};       // [file name, PublisherContact]
inline constexpr TextItem UnwritableFile{73, "s"};     // [destination path]
inline constexpr TextItem UncreatableFolder{74, "s"};  // [folder path]

// The label and the hint of identity field k, 1 to 4.
constexpr TextItem IdentityFieldLabel(int k) {
    return std::array{IdentityLabel1, IdentityLabel2, IdentityLabel3, IdentityLabel4}.at(static_cast<size_t>(k - 1));
}
constexpr TextItem IdentityFieldHint(int k) {
    return std::array{IdentityHint1, IdentityHint2, IdentityHint3, IdentityHint4}.at(static_cast<size_t>(k - 1));
}
}  // namespace item

// Every item, by number.
inline constexpr std::array<TextItem, TextItemCount> TextItems = {
    item::Caption,
    item::Installs,
    item::OnYourComputer,
    item::ReleasedOn,
    item::Install,
    item::InstallHint,
    item::Readme,
    item::ReadmeHint,
    item::Components,
    item::ComponentsHint,
    item::Advanced,
    item::AdvancedHint,
    item::Exit,
    item::ExitHint,
    item::NotAllowed,
    item::LogOnAsAdministrator,
    item::LicenseQuestion,
    item::LicenseYes,
    item::LicenseNo,
    item::IdentityHeading,
    item::IdentityLabel1,
    item::IdentityHint1,
    item::IdentityLabel2,
    item::IdentityHint2,
    item::IdentityLabel3,
    item::IdentityHint3,
    item::IdentityLabel4,
    item::IdentityHint4,
    item::Back,
    item::Proceed,
    item::Abort,
    item::AppFolderCaption,
    item::AppCommonFolderCaption,
    item::AppMenuCaption,
    item::FileTypesIntroduction,
    item::OkButton,
    item::CancelButton,
    item::SpaceRequired,
    item::Details,
    item::UnusedAfterDetails,
    item::InstallingFile,
    item::CreatingShortcut,
    item::RegistryRow,
    item::FileTypesRow,
    item::RemovingRow,
    item::Done,
    item::DoneButton,
    item::RestartNotice,
    item::RestartNow,
    item::RestartLater,
    item::InsertVolume,
    item::PreviousFound,
    item::NewerLine1,
    item::NewerLine2,
    item::SameLine1,
    item::SameLine2,
    item::SameLine3,
    item::OlderLine1,
    item::OlderLine2,
    item::UninstallDescription,
    item::UninstallQuestion,
    item::UninstallWorking,
    item::UninstallRemoved,
    item::UninstallStayed,
    item::UninstallTitle,
    item::UninstallName,
    item::ErrorIntroduction,
    item::ContinueQuestion,
    item::Aborted,
    item::DoneWithErrors,
    item::ErrorAdvice,
    item::UnusedAfterErrorAdvice,
    item::DamagedFile,
    item::UnwritableFile,
    item::UncreatableFolder,
};

constexpr bool NumberedInOrder(const std::array<TextItem, TextItemCount>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Number != static_cast<int>(i)) return false;
    return true;
}
static_assert(NumberedInOrder(TextItems), "every item once, in the order of its number");

// The arguments item `number` is formatted with; empty for a number outside the table.
constexpr std::string_view TextArguments(int number) {
    return number >= 0 && number < TextItemCount ? TextItems[static_cast<size_t>(number)].Arguments : "";
}

// The texts the install log carries for the uninstaller, in the log's order.
inline constexpr std::array<TextItem, 6> UninstallerTexts = {item::UninstallDescription, item::UninstallQuestion,
                                                             item::UninstallWorking,     item::UninstallRemoved,
                                                             item::UninstallStayed,      item::UninstallTitle};

namespace text_arguments {

template <class T>
constexpr char KindOf() {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) return 's';
    else if constexpr (std::is_integral_v<T>) return 'd';
    else return '?';
}

// Not constexpr: reaching it while the compiler checks a call is the error
// that names the fault.
void TheTextItemTakesOtherArguments();

template <class T>
base::FormatArg ArgumentOf(const T& argument) {
    if constexpr (KindOf<T>() == 's') return std::string(argument);
    else return static_cast<long long>(argument);
}

}  // namespace text_arguments

// A text item named where it is formatted, checked by the compiler against
// the arguments the call passes.
template <class... Args>
struct FormattedItem {
    TextItem Item;

    consteval FormattedItem(TextItem item) : Item(item) {  // implicit: named at the call
        constexpr char kinds[] = {text_arguments::KindOf<Args>()..., '\0'};
        if (item.Arguments != std::string_view(kinds, sizeof...(Args)))
            text_arguments::TheTextItemTakesOtherArguments();
    }
};

// `text`, the package's text of `item` (or one built from it), formatted with
// the arguments the item lists, in their order.
template <class... Args>
std::string FormatText(std::string_view text, std::type_identity_t<FormattedItem<Args...>> /*item*/,
                       const Args&... args) {
    return base::Format(text, {text_arguments::ArgumentOf(args)...});
}

}  // namespace package
