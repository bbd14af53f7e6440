// A read-only rich edit window (the system's RichEdit 2.0 class), loaded by
// streaming the content in as rich text or as plain text.
#pragma once
#include "ui/rich_edit.h"
#include "ui/win32/window_peer.h"

namespace ui::win32 {

class RichEditPeer : public WindowPeer {
public:
    RichEditPeer(Context& context, RichEdit& edit);

    std::string PlainText() const override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    DWORD KindStyle() const override;
    void UpdateKind(Property what) override;

private:
    void StreamIn();
    void StreamPiece(const std::string& piece, WPARAM format);

    RichEdit& edit_;
};

}  // namespace ui::win32
