// The built-in English text table. Each item fits the place the runtime shows
// it in and takes exactly the format arguments the text item table lists.
#include <iterator>

#include "package/text_items.h"
#include "package/writer/writer.h"

namespace package::writer {

namespace {

// Ties one text to its item. Both members are usable in constant expressions, so InTableOrder can
// go through the whole table while compiling.
struct DefaultText {
    // Only its Number is read, and only by InTableOrder. DefaultTexts drops the item, so after
    // compilation a text is known by its position alone.
    TextItem Item;
    // Points to a string literal, which lives as long as the program. It may be empty, as for the
    // two unused items, but the row must stay because it holds a position.
    const char* Text;
};

// Every item once, in the order of the table.
constexpr DefaultText DefaultTextTable[] = {
    {item::Caption, "%s Setup"},
    {item::Installs, "This program installs"},
    {item::OnYourComputer, "on your computer."},
    {item::ReleasedOn, "Released on %s"},
    {item::Install, "&Install"},
    {item::InstallHint, "Install %s on this computer now."},
    {item::Readme, "&Read me"},
    {item::ReadmeHint, "Read the latest notes on this release before you install it."},
    {item::Components, "&Components"},
    {item::ComponentsHint, "Choose the components you want to install."},
    {item::Advanced, "&Advanced"},
    {item::AdvancedHint, "Change the installation folders and the file types to associate."},
    {item::Exit, "E&xit"},
    {item::ExitHint, "Leave the setup without installing anything."},
    {item::NotAllowed, "You are not allowed to install software on this computer."},
    {item::LogOnAsAdministrator, "Please log on as an administrator and start the setup again."},
    {item::LicenseQuestion, "Do you accept all the terms of this license agreement?"},
    {item::LicenseYes, "&Yes, I accept"},
    {item::LicenseNo, "&No"},
    {item::IdentityHeading, "Please enter your user information."},
    {item::IdentityLabel1, "&Name:"},
    {item::IdentityHint1, "Your full name."},
    {item::IdentityLabel2, "&Company:"},
    {item::IdentityHint2, "The name of your company or organisation, if any."},
    {item::IdentityLabel3, "&Serial number:"},
    {item::IdentityHint3, "The serial number that came with your copy of the product."},
    {item::IdentityLabel4, "&Key:"},
    {item::IdentityHint4, "The registration key that belongs to your serial number."},
    {item::Back, "< &Back"},
    {item::Proceed, "&Proceed >"},
    {item::Abort, "Abo&rt"},
    {item::AppFolderCaption, "&Application folder:"},
    {item::AppCommonFolderCaption, "&Shared files folder:"},
    {item::AppMenuCaption, "Start &menu folder:"},
    {item::FileTypesIntroduction, "Open these file types with the program:"},
    {item::OkButton, "OK"},
    {item::CancelButton, "Cancel"},
    {item::SpaceRequired, "Space required: %s (%d%% of the free space on the drive)"},
    {item::Details, "&Details"},
    {item::UnusedAfterDetails, ""},
    {item::InstallingFile, "Installing %s"},
    {item::CreatingShortcut, "Creating a shortcut to %s"},
    {item::RegistryRow, "Writing registry entries"},
    {item::FileTypesRow, "Registering file types"},
    {item::RemovingRow, "Removing files that are no longer needed"},
    {item::Done, "%s has been installed successfully."},
    {item::DoneButton, "&Done"},
    {item::RestartNotice, "Windows must be restarted to complete the installation."},
    {item::RestartNow, "&Restart now"},
    {item::RestartLater, "Restart &later"},
    {item::InsertVolume, "Please insert disk %d"},
    {item::PreviousFound, "%s is already installed on this computer."},
    {item::NewerLine1, "This release is newer than the one installed."},
    {item::NewerLine2, "Installing it updates your installation."},
    {item::SameLine1, "This release is the one already installed."},
    {item::SameLine2, "You can install it again to repair your installation."},
    {item::SameLine3, "Use Components to add or remove components."},
    {item::OlderLine1, "This release is older than the one installed."},
    {item::OlderLine2, "Installing it replaces the newer release."},
    {item::UninstallDescription, "Removes %s from this computer"},
    {item::UninstallQuestion, "Do you want to remove this product and all of its components?"},
    {item::UninstallWorking, "Removing files..."},
    {item::UninstallRemoved, "The product has been removed from your computer."},
    {item::UninstallStayed, "Some items could not be removed. You can remove them yourself."},
    {item::UninstallTitle, "Uninstall"},
    {item::UninstallName, "Uninstall %s"},
    {item::ErrorIntroduction, "An error occurred while installing %s."},
    {item::ContinueQuestion, "Do you want to continue the installation?"},
    {item::Aborted, "The installation was aborted before it was complete."},
    {item::DoneWithErrors, "%s has been installed, but some errors were ignored."},
    {item::ErrorAdvice, "Check the disk and your access rights, then try again."},
    {item::UnusedAfterErrorAdvice, ""},
    {item::DamagedFile,
     "The file %s cannot be read from the setup package, which may be damaged. Please ask %s for a new copy."},
    {item::UnwritableFile, "The file %s cannot be written."},
    {item::UncreatableFolder, "The folder %s cannot be created."},
};

// Compares this table with TextItems row by row, by number. It runs only in the static_assert
// below and costs nothing at run time.
constexpr bool InTableOrder() {
    // The lengths are compared first because the loop runs to TextItems.size() and would index
    // past the end of a shorter table.
    if (std::size(DefaultTextTable) != TextItems.size()) return false;
    // If the first two rows were swapped, index 0 would hold the number of Installs where
    // TextItems has that of Caption, and the result would be false.
    for (size_t i = 0; i < TextItems.size(); ++i)
        if (DefaultTextTable[i].Item.Number != TextItems[i].Number) return false;
    return true;
}
// A missing, extra or misplaced row stops the build. This matters because EncodeHeader writes the
// texts as plain lines without numbers: one row left out would move every later text to the item
// before it.
static_assert(InTableOrder(), "a built-in text for every item, in the order of its number");

}  // namespace

// Hands out one shared table by reference, valid until the program's static objects are destroyed.
// EncodeHeader takes it when a draft brings no texts of its own.
const std::vector<std::string>& DefaultTexts() {
    // Built on the first call and kept. The language makes this initialisation happen once even
    // when threads call together, and the vector is const afterwards, so readers need no lock.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> table;
        // Empty texts are added like the others, so that index i of the result stays row i of the
        // table.
        for (const DefaultText& text : DefaultTextTable) table.emplace_back(text.Text);
        return table;
    }();
    return texts;
}

}  // namespace package::writer
