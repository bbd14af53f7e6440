/*
 * Formats or passes on a text and shows it in a box with only an OK button; neither function
 * returns an answer, so callers simply carry on.
 */
#include "wizard/prompts.h"

#include "engine/core/messages.h"
#include "wizard/main_window.h"

namespace wizard {

void ShowVolumePrompt(const ui::Form& window, const std::vector<std::string>& texts, int32_t number) {
    std::string text = engine::Messages(texts).Format(item::InsertVolume, number);
    window.App().MessageBox(nullptr, text, window.Caption(), ui::miNone, ui::mbOK);
}

void RoutineErrorBox::ShowRoutineError(const std::string& text) {
    app_.MessageBox(nullptr, text, "Cobblestow Setup", ui::miError, ui::mbOK);
}

}  // namespace wizard
