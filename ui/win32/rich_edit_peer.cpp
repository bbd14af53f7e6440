#include "ui/win32/rich_edit_peer.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"
#include "ui/guarded.h"
#include "ui/rich_text_pieces.h"

namespace ui::win32 {

namespace {

// The control lays out each piece it is given in one go (under Wine about
// three seconds a megabyte); between pieces the window answers.
constexpr size_t kPieceBytes = 64 << 10;

// The reading position carried between calls of ReadContent. It only points to the content, which
// must stay unchanged while streaming.
struct StreamSource {
    Application* App;
    const std::string* Content;
    size_t At = 0;
};

// The control drops the last paragraph mark of a whole document (it has a
// final paragraph of its own) but keeps that of a document inserted at the
// end: the first of several pieces gets one more, the last loses its own.
void MatchWholeDocument(std::vector<std::string>& pieces) {
    if (pieces.size() < 2) return;
    std::string& first = pieces.front();
    first.insert(first.size() - 1, "\\par ");
    std::string& last = pieces.back();
    size_t end = last.size() - 1;  // the closing brace
    while (end > 0 && (last[end - 1] == ' ' || last[end - 1] == '\r' || last[end - 1] == '\n')) --end;
    bool endsInParagraphMark = end >= 4 && last.compare(end - 4, 4, "\\par") == 0 && (end < 5 || last[end - 5] != '\\');
    if (endsInParagraphMark) last.erase(end - 4, 4);
}

// Messages other programs send to the program's windows are answered (the
// system's test of a hung window is one) and windows repaint; input stays
// queued for the message loop, which takes it once the text is in.
void AnswerWhileLoading() {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    for (int i = 0; i < 100 && PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
        DispatchMessageA(&message);
}

// Called by the rich edit control for each piece of the content.
DWORD CALLBACK ReadContent(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    return Guarded(*source->App, DWORD(1), [&] {
        size_t count = std::min(size_t(wanted), source->Content->size() - source->At);
        // The control takes a CR at the end of one read and the LF at the
        // start of the next as two line breaks.
        if (count > 1 && source->At + count < source->Content->size() &&
            (*source->Content)[source->At + count - 1] == '\r')
            --count;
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
    // The control holds 32,767 characters unless told otherwise; a text
    // file may be any size.
    SendMessageA(window_, EM_EXLIMITTEXT, 0, LPARAM(0x7FFFFFFE));
    // Each piece appended is an edit the control would keep for undoing:
    // for a text no one edits, that is memory for nothing.
    SendMessageA(window_, EM_SETUNDOLIMIT, 0, 0);
    ScreenCursorScope hourglass(*Ctx().App, crHourGlass);
    std::vector<std::string> pieces = RichTextPieces(edit_.Content(), edit_.IsRichText(), kPieceBytes);
    if (edit_.IsRichText()) MatchWholeDocument(pieces);
    WPARAM format = edit_.IsRichText() ? SF_RTF : SF_TEXT;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            AnswerWhileLoading();
            SendMessageA(window_, EM_SETSEL, WPARAM(-1), LPARAM(-1));
        }
        StreamPiece(pieces[i], i == 0 ? format : format | SFF_SELECTION);
    }
    SendMessageA(window_, EM_SETSEL, 0, 0);
    SendMessageA(window_, EM_SCROLLCARET, 0, 0);
}

void RichEditPeer::StreamPiece(const std::string& piece, WPARAM format) {
    StreamSource source{Ctx().App, &piece};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadContent;
    SendMessageA(window_, EM_STREAMIN, format, LPARAM(&stream));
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
