// The pages an installation ends on. The done page says the product is
// installed (with or without ignored errors) and offers Done, or, when
// Windows must restart, Restart now and Restart later; Done runs the
// finishing actions the package asks for. The aborted page says the
// installation was not completed and only closes the setup.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "folders/named_folders.h"
#include "package/options.h"
#include "platform/host.h"
#include "wizard/main_window.h"
#include "wizard/window_handle.h"

namespace wizard {

struct FinishContext {
    MainWindow& Window;
    platform::Host& Host;
    WindowHandleOf HandleOf;
    const std::vector<std::string>& Texts;
    package::FinishOptions& Finish;
    const folders::SpecialFolders& SpecialFolders;
    const std::vector<std::string>& InstalledPaths;  // by file number
    std::string ProductName, ProductVersion;
};

// Runs `finishDeployment` (the support DLL's routine, which reports its own
// errors), fills and shows the page, and leaves it at once through
// BtnDoneClick when the package neither keeps the page nor needs a restart.
void ShowDonePage(FinishContext& context, bool errorsOccurred, const std::function<void()>& finishDeployment);

// item::Aborted, and the Done button captioned item::OkButton that only
// closes the setup.
void ShowAbortedPage(FinishContext& context);

// Opens the Start-menu folder and starts the program when the finish flags
// ask for it, clears the flags and closes the wizard.
void BtnDoneClick(FinishContext& context);

// Restarts Windows, with the shutdown privilege on the NT family, and ends
// the program whether or not the restart was granted.
void BtnRebootNowClick(FinishContext& context);

}  // namespace wizard
