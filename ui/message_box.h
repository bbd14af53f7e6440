// Message boxes: what the program asks, and the button the user answers with.
// The answers carry Windows' button numbers (IDOK = 1 ... IDNO = 7).
#pragma once
#include <string>
#include <vector>

namespace ui {

class Form;

enum MessageIcon { miNone, miError, miWarning, miQuestion, miInformation };
enum MessageButtons { mbOK, mbOKCancel, mbYesNo, mbYesNoCancel, mbRetryCancel, mbAbortRetryIgnore };
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

struct MessageBoxRequest {
    // The window the box is modal to; none: modal to the whole application.
    const Form* Owner = nullptr;
    std::string Text;
    std::string Title;
    MessageIcon Icon = miNone;
    MessageButtons Buttons = mbOK;
};

// The buttons of a box, in the order it shows them; the first is its default.
std::vector<ModalResult> ButtonsOf(MessageButtons buttons);
const char* NameOf(ModalResult result);

}  // namespace ui
