#include "ui/window_class.h"

namespace ui {

const char* WindowClassOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Form: return kFormWindowClass;
        case ControlKind::Label:
        case ControlKind::Image: return "Static";
        case ControlKind::Button:
        case ControlKind::CheckBox: return "Button";
        case ControlKind::Edit:
        case ControlKind::Memo: return "Edit";
        case ControlKind::RichEdit: return "RichEdit20A";
        case ControlKind::TreeView: return "SysTreeView32";
        case ControlKind::Gauge: return "msctls_progress32";
        case ControlKind::ScrollBar: return "ScrollBar";
    }
    return "Static";
}

}  // namespace ui
