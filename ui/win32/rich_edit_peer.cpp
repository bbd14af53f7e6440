/*
 * Shows rich or plain text in a read-only window by letting the control pull the content through a
 * callback. When the content changes, StreamIn sets up a reading position and starts the transfer,
 * and ReadContent hands over a piece at a time until none is left.
 */
#include "ui/win32/rich_edit_peer.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"
#include "ui/guarded.h"

namespace ui::win32 {

namespace {

// The reading position carried between calls of ReadContent. It only points to the content, which
// must stay unchanged while streaming.
struct StreamSource {
    Application* App;
    const std::string* Content;
    size_t At = 0;
};

// Called by the rich edit control for each piece of the content.
DWORD CALLBACK ReadContent(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    return Guarded(*source->App, DWORD(1), [&] {
        // Never more than what is left. With 10,000 bytes and 4,096 wanted each time, the calls
        // give 4,096, 4,096, 1,808 and then 0, which ends the transfer.
        size_t count = std::min(size_t(wanted), source->Content->size() - source->At);
        std::memcpy(buffer, source->Content->data() + source->At, count);
        source->At += count;
        *given = LONG(count);
        return DWORD(0);
    });
}

}  // namespace

RichEditPeer::RichEditPeer(Context& context, RichEdit& edit) : WindowPeer(context, edit), edit_(edit) {
    // Checked before the window is made, because loading the library is what registers its window
    // class.
    if (!context.RichEditLibrary) throw base::Exception("Cannot show rich text: riched20.dll could not be loaded.");
    CreateChild(WS_EX_CLIENTEDGE);
    SendMessageA(window_, EM_SETREADONLY, TRUE, 0);
}

DWORD RichEditPeer::KindStyle() const {
    return ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | (edit_.ScrollBars() == ssVertical ? WS_VSCROLL : 0);
}

void RichEditPeer::UpdateKind(Property what) {
    if (what == Property::Content) StreamIn();
}

void RichEditPeer::StreamIn() {
    // May live on the stack: EM_STREAMIN makes all its callbacks before SendMessageA returns.
    StreamSource source{Ctx().App, &edit_.Content()};
    // The control holds 32,767 characters unless told otherwise; a text
    // file may be any size.
    SendMessageA(window_, EM_EXLIMITTEXT, 0, LPARAM(0x7FFFFFFE));
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadContent;
    SendMessageA(window_, EM_STREAMIN, edit_.IsRichText() ? SF_RTF : SF_TEXT, LPARAM(&stream));
    SendMessageA(window_, EM_SETSEL, 0, 0);
}

std::string RichEditPeer::PlainText() const {
    int length = GetWindowTextLengthA(window_);
    std::string text(size_t(length) + 1, '\0');
    // The length asked for beforehand may be larger than the text, so the count really copied
    // decides.
    text.resize(size_t(GetWindowTextA(window_, text.data(), length + 1)));
    return text;
}

// Read-only text: Tab and Enter belong to the dialog, not to the control.
LRESULT RichEditPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_GETDLGCODE) return WindowPeer::HandleMessage(message, wParam, lParam);
    return PassOn(message, wParam, lParam) & ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB);
}

}  // namespace ui::win32
