#include "ui/message_box.h"

namespace ui {

std::vector<ModalResult> ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case mbOK: return {mrOk};
        case mbOKCancel: return {mrOk, mrCancel};
        case mbYesNo: return {mrYes, mrNo};
        case mbYesNoCancel: return {mrYes, mrNo, mrCancel};
        case mbRetryCancel: return {mrRetry, mrCancel};
        case mbAbortRetryIgnore: return {mrAbort, mrRetry, mrIgnore};
    }
    return {mrOk};
}

const char* NameOf(ModalResult result) {
    switch (result) {
        case mrNone: return "none";
        case mrOk: return "OK";
        case mrCancel: return "Cancel";
        case mrAbort: return "Abort";
        case mrRetry: return "Retry";
        case mrIgnore: return "Ignore";
        case mrYes: return "Yes";
        case mrNo: return "No";
    }
    return "?";
}

}  // namespace ui
