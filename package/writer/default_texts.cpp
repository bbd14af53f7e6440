// The built-in English text table. Each item fits the place the runtime shows
// it in and takes exactly the format arguments that place passes.
#include <utility>

#include "package/writer/writer.h"

namespace package::writer {

const std::vector<std::string>& DefaultTexts() {
    static const std::vector<std::string> texts = {
        /* 0 */ "%s Setup",
        /* 1 */ "This program installs",
        /* 2 */ "on your computer.",
        /* 3 */ "Released on %s",
        /* 4 */ "&Install",
        /* 5 */ "Install %s on this computer now.",
        /* 6 */ "&Read me",
        /* 7 */ "Read the latest notes on this release before you install it.",
        /* 8 */ "&Components",
        /* 9 */ "Choose the components you want to install.",
        /* 10 */ "&Advanced",
        /* 11 */ "Change the installation folders and the file types to associate.",
        /* 12 */ "E&xit",
        /* 13 */ "Leave the setup without installing anything.",
        /* 14 */ "You are not allowed to install software on this computer.",
        /* 15 */ "Please log on as an administrator and start the setup again.",
        /* 16 */ "Do you accept all the terms of this license agreement?",
        /* 17 */ "&Yes, I accept",
        /* 18 */ "&No",
        /* 19 */ "Please enter your user information.",
        /* 20 */ "&Name:",
        /* 21 */ "Your full name.",
        /* 22 */ "&Company:",
        /* 23 */ "The name of your company or organisation, if any.",
        /* 24 */ "&Serial number:",
        /* 25 */ "The serial number that came with your copy of the product.",
        /* 26 */ "&Key:",
        /* 27 */ "The registration key that belongs to your serial number.",
        /* 28 */ "< &Back",
        /* 29 */ "&Proceed >",
        /* 30 */ "Abo&rt",
        /* 31 */ "&Application folder:",
        /* 32 */ "&Shared files folder:",
        /* 33 */ "Start &menu folder:",
        /* 34 */ "Open these file types with the program:",
        /* 35 */ "OK",
        /* 36 */ "Cancel",
        /* 37 */ "Space required: %s (%d%% of the free space on the drive)",
        /* 38 */ "&Details",
        /* 39 */ "",
        /* 40 */ "Installing %s",
        /* 41 */ "Creating a shortcut to %s",
        /* 42 */ "Writing registry entries",
        /* 43 */ "Registering file types",
        /* 44 */ "Removing files that are no longer needed",
        /* 45 */ "%s has been installed successfully.",
        /* 46 */ "&Done",
        /* 47 */ "Windows must be restarted to complete the installation.",
        /* 48 */ "&Restart now",
        /* 49 */ "Restart &later",
        /* 50 */ "Please insert disk %d",
        /* 51 */ "%s is already installed on this computer.",
        /* 52 */ "This release is newer than the one installed.",
        /* 53 */ "Installing it updates your installation.",
        /* 54 */ "This release is the one already installed.",
        /* 55 */ "You can install it again to repair your installation.",
        /* 56 */ "Use Components to add or remove components.",
        /* 57 */ "This release is older than the one installed.",
        /* 58 */ "Installing it replaces the newer release.",
        /* 59 */ "Removes %s from this computer",
        /* 60 */ "Do you want to remove this product and all of its components?",
        /* 61 */ "Removing files...",
        /* 62 */ "The product has been removed from your computer.",
        /* 63 */ "Some items could not be removed. You can remove them yourself.",
        /* 64 */ "Uninstall",
        /* 65 */ "Uninstall %s",
        /* 66 */ "An error occurred while installing %s.",
        /* 67 */ "Do you want to continue the installation?",
        /* 68 */ "The installation was aborted before it was complete.",
        /* 69 */ "%s has been installed, but some errors were ignored.",
        /* 70 */ "Check the disk and your access rights, then try again.",
        /* 71 */ "",
        /* 72 */
        "The file %s cannot be read from the setup package, which may be damaged. Please ask %s for a new copy.",
        /* 73 */ "The file %s cannot be written.",
        /* 74 */ "The folder %s cannot be created.",
    };
    return texts;
}

namespace {

// The items the runtime formats, with the kinds of their arguments.
constexpr std::pair<int, std::string_view> FormatItems[] = {
    {0, "s"},  {3, "s"},  {5, "s"},  {37, "sd"}, {40, "s"}, {41, "s"},  {45, "s"}, {50, "d"},
    {51, "s"}, {59, "s"}, {65, "s"}, {66, "s"},  {69, "s"}, {72, "ss"}, {73, "s"}, {74, "s"}};

}  // namespace

std::string_view TextArguments(int item) {
    for (const auto& [number, kinds] : FormatItems)
        if (number == item) return kinds;
    return "";
}

}  // namespace package::writer
