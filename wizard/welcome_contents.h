// The welcome screen, built once when the window is first shown: the three
// header lines (what is installed, with links to the publisher and the
// product; the release date; the release note), the window's caption, the
// big buttons' captions and hints, the start-up files named by the header
// fields IconFile, ReadmeFile, LicenseFile and SupportDll, and the test
// whether this user may install.
#pragma once
#include <functional>
#include <string>

#include "engine/core/product.h"
#include "package/header.h"
#include "platform/shell_open.h"
#include "wizard/long_date.h"
#include "wizard/main_window.h"
#include "wizard/window_handle.h"

namespace wizard {

struct WelcomeInputs {
    const package::PackageHeader& Header;      // its text table
    const package::HeaderFieldValues& Fields;  // the header's fields, read before
    const engine::ProductIdentity& Product;    // what they name
    // Extracts the start-up file of that name from the package's current
    // position; returns its number in the file table.
    std::function<int(const std::string& name)> ExtractStartupFile;
    // The bytes of an extracted start-up file, by number.
    std::function<std::string(int number)> ReadStartupFile;
    std::function<bool()> TestRegistryAccess;
    LongDateFormatter LongDate;
    platform::ShellOpen& Shell;
    WindowHandleOf HandleOf;
};

// What the welcome screen found out.
struct WelcomeScreen {
    int IconFile = -1, ReadmeFile = -1, LicenseFile = -1, SupportDllFile = -1;
    bool CanInstall = false;
};

// Raises the package's errors (a start-up file that cannot be extracted, an
// icon that is no icon).
WelcomeScreen BuildWelcomeScreen(MainWindow& window, const WelcomeInputs& inputs);

}  // namespace wizard
