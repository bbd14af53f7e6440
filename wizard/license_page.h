// The read-me page and the license page: a text file from the package shown
// in MemoLicense (rich text with its formatting, anything else as plain
// text), with a Print button. The license page asks the user to accept the
// license; declining ends the setup. A read-me of any other type than ".rtf"
// or ".txt" is opened by the system instead.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/shell_open.h"
#include "wizard/main_window.h"

namespace wizard {

struct LicenseSources {
    const std::vector<std::string>& Texts;
    // The start-up files, by number: their temp paths and their bytes.
    std::function<std::string(int number)> StartupFilePath;
    std::function<std::string(int number)> ReadStartupFile;
    platform::ShellOpen& Shell;
    std::function<uintptr_t()> OwnerHandle;  // the main window's, for the system's windows
};

class LicensePage {
public:
    LicensePage(MainWindow& window, LicenseSources sources);

    // The start-up files' numbers, -1 when the package has none; known once
    // the welcome screen has extracted them.
    void SetFiles(int readmeFile, int licenseFile);

    // The read-me page, or the system's viewer for another type of file.
    void BtnReadmeClick();
    // Leaves the welcome page for the license page, or for the accept step
    // when there is no license.
    void BtnInstallClick();
    // The license page. From a components page the license is loaded last
    // and, without a license, the page is passed at once as if accepted.
    // A license that cannot be read or is larger than MaxShownTextBytes is
    // an error before anything on the window changes (so are such read-mes).
    void ShowLicensePage(bool fromComponents = false);

    // The accept step, after the license page's controls are hidden: the
    // identity page when it is asked for, else the installation.
    std::function<void()> OnAccepted;
    // Print: the lines of MemoLicense, with an empty document name.
    std::function<void(const std::vector<std::string>& lines)> OnPrint;

    int ReadmeFile() const { return readmeFile_; }
    int LicenseFile() const { return licenseFile_; }

private:
    void ReadmeBack();
    void LicenseBack();
    void BtnLicenseYesClick();
    void HideLicenseControls();
    std::string ReadText(int number);
    void ShowLicenseControls();

    MainWindow& window_;
    LicenseSources in_;
    int readmeFile_ = -1;
    int licenseFile_ = -1;
};

// The largest text file the text box is given, far above any license or
// read-me a package carries (vpack warns above one megabyte): a bound on the
// memory a damaged package can ask for. The window loads what it shows in
// pieces and keeps answering meanwhile (under Wine about three seconds a
// megabyte).
inline constexpr size_t MaxShownTextBytes = 64 << 20;

// The extension of the path's file name, from its last "." on, lower-cased;
// empty when the name has none.
std::string LowerCaseExtension(const std::string& path);

}  // namespace wizard
