// What the package and the support DLL tell the user through the wizard:
// the prompt for a missing volume file and the message of a failing support
// DLL routine. Both are message boxes modal to the whole application.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "supportdll/support_dll.h"
#include "ui/application.h"
#include "ui/form.h"

namespace wizard {

// item::InsertVolume with the volume number, the main window's caption as title,
// an OK button and no icon. The package asks again while the file is still
// missing, so there is no way to give up.
void ShowVolumePrompt(const ui::Form& window, const std::vector<std::string>& texts, int32_t number);

// The fixed message, titled "Cobblestow Setup", with the error icon and OK.
class RoutineErrorBox : public supportdll::RoutineErrorSink {
public:
    explicit RoutineErrorBox(ui::Application& app) : app_(app) {}
    void ShowRoutineError(const std::string& text) override;

private:
    ui::Application& app_;
};

}  // namespace wizard
