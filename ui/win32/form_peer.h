// A form's top-level window, of the layer's own window class. Its window
// procedure paints the background, passes its children's notifications to
// their peers, answers the dialog manager's questions (which button is the
// default), and turns the posted close request into Form::Close.
#pragma once
#include "ui/form.h"
#include "ui/win32/gdi.h"
#include "ui/win32/window_peer.h"

namespace ui::win32 {

class FormPeer : public WindowPeer {
public:
    // The private close request: one above the first user message number.
    static constexpr UINT kCloseRequest = WM_USER + 1;
    static void RegisterWindowClass(HINSTANCE instance);

    FormPeer(Context& context, Form& form);

    void Update(Property what) override;
    void Repaint() override;
    void SetFocus() override;
    Size FrameSize() override;
    int WindowDpi() override;
    void PlaceChild(Control& child, Control* above) override;
    void PostCloseRequest() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    DWORD WindowStyle() const;
    DWORD ExtendedStyle() const;
    HWND FrontWindow() const;
    void ShowOrHide();
    void KeepBehindFront(WINDOWPOS& position) const;
    LRESULT ChildCommand(WPARAM wParam, LPARAM lParam);
    LRESULT ChildColor(HDC dc, HWND child, UINT message, WPARAM wParam, LPARAM lParam);
    void RestoreFocus();
    void MoveDialogFocus(WPARAM wParam, LPARAM lParam);
    void SyncBounds();
    void ApplyIcon();
    RECT ShownBounds() const;
    void PlaceWindow();
    bool placing_ = false;  // while PlaceWindow moves the window
    void MovedToDpi(Dpi dpi, const RECT& suggested);

    Form& form_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
};

}  // namespace ui::win32
