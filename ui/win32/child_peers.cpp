/*
 * Connects the simple controls with their system windows, in both directions. MakePeer picks the
 * peer class for a control; its constructor creates the window and, where there is state to show,
 * sends it through UpdateKind, which also serves later changes. What the user does comes back
 * through the form's window, which forwards notifications to Command, scroll bar moves to Scroll
 * and colour requests to ControlColor. Images and gauges answer WM_PAINT themselves.
 */
#include "ui/win32/child_peers.h"

#include "platform/win32/wide_names.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/scroll_bar.h"
#include "ui/win32/background.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/gauge_paint.h"
#include "ui/win32/pictures.h"
#include "ui/win32/rich_edit_peer.h"
#include "ui/win32/tree_peer.h"

namespace ui::win32 {

namespace {

// A static text control: its window text is the caption, drawn by the
// system in the label's font; SS_NOTIFY lets it have the mouse.
class LabelPeer : public WindowPeer {
public:
    // The window is made in this constructor, not in the base class's: only here do virtual calls
    // such as KindStyle reach this class, and only now is label_ set.
    LabelPeer(Context& context, Label& label) : WindowPeer(context, label), label_(label) { CreateChild(); }

    HBRUSH ControlColor(HDC dc) override {
        if (label_.Transparent()) return TransparentColors(dc);
        // The text's background and the returned brush have the same colour, the form's, so no box
        // shows around the letters. The brush belongs to the context's cache and must not be
        // deleted by the caller.
        Color background = label_.Owner().Color();
        SetBkColor(dc, Ctx().Rgb(background));
        SetTextColor(dc, Ctx().Rgb(label_.Font().Color));
        return Ctx().Brush(background);
    }

protected:
    DWORD KindStyle() const override {
        DWORD style = SS_NOTIFY | (label_.ShowAccelChar() ? 0 : SS_NOPREFIX);
        // SS_CENTER and SS_RIGHT wrap lines by themselves, so WordWrap counts for left-aligned
        // labels only. TextFlags in background.cpp makes the same choice; the two must agree, or a
        // label showing through another control would break its lines elsewhere.
        switch (label_.Alignment()) {
            case taCenter: return style | SS_CENTER;
            case taRightJustify: return style | SS_RIGHT;
            default: return style | (label_.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP);
        }
    }

private:
    Label& label_;
};

class ButtonPeer : public WindowPeer {
public:
    ButtonPeer(Context& context, Button& button) : WindowPeer(context, button), button_(button) {
        CreateChild();
        UpdateKind(Property::Picture);
    }

    void Command(WORD code) override {
        if (code == BN_CLICKED) button_.Click();
    }

protected:
    DWORD KindStyle() const override {
        // Whether the button looks like the default one is asked of the form each time, not stored
        // here, so the style has to be applied again when the form's default button changes.
        bool pressedByEnter = button_.Owner().DefaultButton() == &button_;
        return (pressedByEnter ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (button_.Glyph().Empty() ? 0 : BS_BITMAP);
    }
    void UpdateKind(Property what) override {
        if (what == Property::Appearance || what == Property::Visible || what == Property::Enabled)
            RefreshDefaultLook(button_.Owner());
        if (what != Property::Picture) return;
        // The style comes first, since BS_BITMAP depends on whether there is a glyph: a button
        // without that style would go on showing its caption instead of the image.
        ApplyStyle();
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        const Bitmap& glyph = button_.Glyph();
        Dpi dpi = ShownDpi();
        // The glyph is resized to the window's dpi, so 16 by 16 becomes 24 by 24 at 144 dpi. With
        // an empty glyph the message carries null, which takes the image off the button.
        glyph_ = glyph.Empty() ? nullptr
                               : BitmapOf(glyph.Resized(dpi.Scale(glyph.Width()), dpi.Scale(glyph.Height())), &face);
        SendMessageA(window_, BM_SETIMAGE, IMAGE_BITMAP, LPARAM(glyph_.get()));
    }

private:
    Button& button_;
    // The button window only refers to the bitmap it shows and does not own it, so the peer keeps
    // it for as long as it is on display.
    UniqueBitmap glyph_;
};

class CheckBoxPeer : public WindowPeer {
public:
    CheckBoxPeer(Context& context, CheckBox& box) : WindowPeer(context, box), box_(box) {
        CreateChild();
        UpdateKind(Property::Value);
    }

    void Command(WORD code) override {
        // An automatic check box has already switched its mark when BN_CLICKED arrives, so the new
        // state is read from the window and handed to the control.
        if (code == BN_CLICKED && !IsQuiet()) box_.SetChecked(SendMessageA(window_, BM_GETCHECK, 0, 0) == BST_CHECKED);
    }
    HBRUSH ControlColor(HDC dc) override { return TransparentColors(dc); }

protected:
    DWORD KindStyle() const override { return BS_AUTOCHECKBOX; }
    void UpdateKind(Property what) override {
        if (what != Property::Value) return;
        // While this object lives, Command takes no notice of clicks, so a state set by the
        // program is not reported back as the user's.
        Quiet quiet(*this);
        SendMessageA(window_, BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }

private:
    CheckBox& box_;
};

// One-line edits and memos.
class EditPeer : public WindowPeer {
public:
    EditPeer(Context& context, Edit& edit) : WindowPeer(context, edit), edit_(edit) {
        CreateChild(WS_EX_CLIENTEDGE);
        UpdateKind(Property::Appearance);
    }

    void Command(WORD code) override {
        // An edit can send EN_CHANGE for text that the program sets as well as for typing. Changes
        // during a quiet time are therefore not passed on as the user's.
        if (code != EN_CHANGE || IsQuiet()) return;
        // The control receives the text in the code page, together with what the conversion says
        // about characters outside it.
        platform::win32::TypedText typed = platform::win32::CodePageText(WideText());
        edit_.TextTypedByUser(std::move(typed.Text), typed.OutsideCodePage);
    }
    // The text as the edit holds it, in UTF-16: asked of the edit class's own
    // wide procedure, since the ANSI subclass between would pass it through
    // the code page and spell a pasted character outside it by best fit
    // ("Ł" as "L"), which in a path names another folder. An edit that keeps
    // its text in the code page (Windows' ANSI edits) answers with that.
    std::wstring WideText() const {
        WNDCLASSEXW edit{};
        edit.cbSize = sizeof edit;
        if (!GetClassInfoExW(nullptr, L"Edit", &edit)) return {};
        int length = int(CallWindowProcW(edit.lpfnWndProc, window_, WM_GETTEXTLENGTH, 0, 0));
        // The buffer has room for the closing null, which the count returned by WM_GETTEXT leaves
        // out: "abc" needs four places and ends up as three. Resizing to that count also covers a
        // length that was estimated too high.
        std::wstring text(size_t(length) + 1, L'\0');
        text.resize(size_t(CallWindowProcW(edit.lpfnWndProc, window_, WM_GETTEXT, WPARAM(length + 1),
                                           reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }
    // A read-only edit asks for its colours as a static control does, and the form sends both
    // requests here, so it keeps the window colour instead of turning grey. The system owns the
    // brush.
    HBRUSH ControlColor(HDC dc) override {
        SetTextColor(dc, Ctx().Rgb(edit_.Font().Color));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_GETDLGCODE || !IsMemo()) return WindowPeer::HandleMessage(message, wParam, lParam);
        // A memo takes arrows and characters; Tab moves on, and Enter reaches
        // it only when it wants returns.
        LRESULT code = PassOn(message, wParam, lParam) & ~LRESULT(DLGC_WANTALLKEYS | DLGC_WANTTAB);
        // DLGC_WANTMESSAGE has the same value as DLGC_WANTALLKEYS, so it is cleared above and put
        // back for a Return key press alone. The message is null when somebody merely asks for the
        // code, as FormPeer::MoveDialogFocus does.
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (static_cast<Memo&>(edit_).WantReturns() && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }

protected:
    bool IsMemo() const { return edit_.Kind() == ControlKind::Memo; }
    DWORD KindStyle() const override {
        if (!IsMemo()) return ES_AUTOHSCROLL;
        const auto& memo = static_cast<const Memo&>(edit_);
        // Without ES_AUTOHSCROLL a multi-line edit wraps its text at the window's width, so a memo
        // needs no horizontal scroll bar.
        return ES_MULTILINE | ES_AUTOVSCROLL | (memo.ScrollBars() == ssVertical ? WS_VSCROLL : 0);
    }
    void UpdateKind(Property what) override {
        if (what != Property::Appearance) return;
        SendMessageA(window_, EM_SETREADONLY, edit_.ReadOnly(), 0);
        // The limit holds for what the user enters, not for text set by the program; 0 means the
        // largest length the edit allows.
        SendMessageA(window_, EM_LIMITTEXT, WPARAM(edit_.MaxLength()), 0);
    }

private:
    Edit& edit_;
};

// Draws its picture itself, on the form's background: an icon's image of the
// size the dpi asks for, a bitmap stretched to it.
class ImagePeer : public WindowPeer {
public:
    ImagePeer(Context& context, Image& image) : WindowPeer(context, image), image_(image) {
        CreateChild();
        UpdateKind(Property::Picture);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Nothing is erased beforehand because Paint covers the whole area, background included;
        // erasing first would flicker.
        if (message == WM_ERASEBKGND) return 1;
        if (message != WM_PAINT) return WindowPeer::HandleMessage(message, wParam, lParam);
        PaintScope paint(window_);
        Paint(paint.Dc());
        return 0;
    }

protected:
    DWORD KindStyle() const override { return SS_NOTIFY | SS_OWNERDRAW; }
    void UpdateKind(Property what) override {
        if (what == Property::Appearance) InvalidateRect(window_, nullptr, FALSE);
        if (what != Property::Picture) return;
        // Both are dropped first, so at most one is set afterwards, and Paint can tell the kinds
        // apart by icon_ alone. An icon is asked for at its shown width, 48 for a 32 pixel icon at
        // 144 dpi; a bitmap keeps its own size and is stretched when painted.
        icon_.reset();
        bitmap_.reset();
        if (const auto& picture = image_.Picture()) {
            if (picture->Kind() == pkIcon) icon_ = IconOf(*picture, ShownDpi().Scale(picture->Width()));
            else bitmap_ = BitmapOf(*picture);
        }
        InvalidateRect(window_, nullptr, FALSE);
    }

private:
    void Paint(HDC dc) {
        PaintFormBackground(Ctx(), image_, dc);
        const auto& picture = image_.Picture();
        if (!picture) return;
        Size shown = ShownDpi().Scale(Size{picture->Width(), picture->Height()});
        if (icon_) {
            DrawIconEx(dc, 0, 0, icon_.get(), shown.Width, shown.Height, 0, nullptr, DI_NORMAL);
            return;
        }
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(source, bitmap_.get());
        // For a transparent image, the pixel in the bottom left corner names the colour left out:
        // 0, 15 in a picture 16 high. It is read from the source context, so the bitmap must be
        // selected there by then.
        int w = picture->Width(), h = picture->Height();
        // This mode repeats or drops whole pixels instead of mixing neighbours.
        SetStretchBltMode(dc, COLORONCOLOR);
        // gdi32's own TransparentBlt: msimg32.dll, which only forwards to
        // it, is not one of the libraries Windows always takes from its own
        // folder, so it is not imported.
        if (image_.Transparent())
            GdiTransparentBlt(dc, 0, 0, shown.Width, shown.Height, source, 0, 0, w, h, GetPixel(source, 0, h - 1));
        else StretchBlt(dc, 0, 0, shown.Width, shown.Height, source, 0, 0, w, h, SRCCOPY);
        // The bitmap is taken out before the context goes: GDI cannot delete a bitmap that is
        // still selected, and bitmap_ stays in use for later paints.
        SelectObject(source, previous);
        DeleteDC(source);
    }

    Image& image_;
    UniqueIcon icon_;
    UniqueBitmap bitmap_;
};

// A progress bar window, for what screen readers know of it, painted as
// the gauge; its window text is the percentage.
class GaugePeer : public WindowPeer {
public:
    GaugePeer(Context& context, Gauge& gauge) : WindowPeer(context, gauge), gauge_(gauge) {
        CreateChild();
        UpdateKind(Property::Value);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ERASEBKGND) return 1;
        if (message != WM_PAINT) return WindowPeer::HandleMessage(message, wParam, lParam);
        PaintScope paint(window_);
        PaintGauge(Ctx(), gauge_, paint.Dc());
        return 0;
    }

protected:
    void UpdateKind(Property what) override {
        if (what == Property::Appearance) InvalidateRect(window_, nullptr, FALSE);
        if (what != Property::Value) return;
        SetWindowTextA(window_, gauge_.PercentText().c_str());
        // A progress bar's range is 0 to 100 unless changed, so the percentage serves as the
        // position directly.
        SendMessageA(window_, PBM_SETPOS, WPARAM(gauge_.PercentDone()), 0);
        InvalidateRect(window_, nullptr, FALSE);
    }

private:
    Gauge& gauge_;
};

// The system's scroll bar control; the position is the control's, and the
// system only shows it and reports the user's moves.
class ScrollBarPeer : public WindowPeer {
public:
    ScrollBarPeer(Context& context, ScrollBar& bar) : WindowPeer(context, bar), bar_(bar) {
        CreateChild();
        UpdateKind(Property::Value);
    }

    void Scroll(WORD code) override {
        switch (code) {
            case SB_LINEUP: bar_.ScrolledByUser(saLineUp); break;
            case SB_LINEDOWN: bar_.ScrolledByUser(saLineDown); break;
            case SB_PAGEUP: bar_.ScrolledByUser(saPageUp); break;
            case SB_PAGEDOWN: bar_.ScrolledByUser(saPageDown); break;
            case SB_TOP: bar_.ScrolledByUser(saTop); break;
            case SB_BOTTOM: bar_.ScrolledByUser(saBottom); break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: {
                // The scroll message itself has only 16 bits for the thumb's position; asking for
                // the track position gives the full value, also while the thumb is being dragged.
                SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
                GetScrollInfo(window_, SB_CTL, &info);
                bar_.ScrolledByUser(saThumb, info.nTrackPos);
                break;
            }
            default: break;
        }
    }

protected:
    DWORD KindStyle() const override { return SBS_VERT; }
    void UpdateKind(Property what) override {
        if (what != Property::Value) return;
        // Windows lets the thumb go no further than the range's end minus the page plus one, so
        // the end is set beyond Max to make up for it: Max 100 and Page 10 give 109, and 109 - 10
        // + 1 is 100. With nothing to scroll, the bar is disabled rather than hidden.
        SCROLLINFO info{sizeof(info),
                        SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                        0,
                        bar_.Max() + bar_.Page() - 1,
                        UINT(bar_.Page()),
                        bar_.Position(),
                        0};
        SetScrollInfo(window_, SB_CTL, &info, TRUE);
    }

private:
    ScrollBar& bar_;
};

}  // namespace

// The casts rely on Kind alone, so a control must report the kind of its real class. Memos share
// the peer of edits, which asks for the kind again where they differ. Null is left for a value
// that has no case here.
std::unique_ptr<Peer> MakePeer(Context& context, Control& control) {
    switch (control.Kind()) {
        case ControlKind::Form: return std::make_unique<FormPeer>(context, static_cast<Form&>(control));
        case ControlKind::Label: return std::make_unique<LabelPeer>(context, static_cast<Label&>(control));
        case ControlKind::Button: return std::make_unique<ButtonPeer>(context, static_cast<Button&>(control));
        case ControlKind::CheckBox: return std::make_unique<CheckBoxPeer>(context, static_cast<CheckBox&>(control));
        case ControlKind::Edit:
        case ControlKind::Memo: return std::make_unique<EditPeer>(context, static_cast<Edit&>(control));
        case ControlKind::RichEdit: return std::make_unique<RichEditPeer>(context, static_cast<RichEdit&>(control));
        case ControlKind::TreeView: return std::make_unique<TreePeer>(context, static_cast<TreeView&>(control));
        case ControlKind::Image: return std::make_unique<ImagePeer>(context, static_cast<Image&>(control));
        case ControlKind::Gauge: return std::make_unique<GaugePeer>(context, static_cast<Gauge&>(control));
        case ControlKind::ScrollBar: return std::make_unique<ScrollBarPeer>(context, static_cast<ScrollBar&>(control));
    }
    return nullptr;
}

}  // namespace ui::win32
