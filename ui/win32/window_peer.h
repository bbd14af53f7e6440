// A control's real window. The peer makes the window, keeps it in step with
// the control (Update) and turns the window's messages into the control's
// input events. Child windows are subclassed: their messages reach
// HandleMessage first and the class's own procedure after (PassOn). Every
// message enters through one window procedure that runs it Guarded, so that
// no exception leaves the program's code into user32.
#pragma once
#include "ui/control.h"
#include "ui/win32/context.h"

namespace ui::win32 {

class WindowPeer : public Peer {
public:
    WindowPeer(Context& context, Control& control);
    ~WindowPeer() override;
    WindowPeer(const WindowPeer&) = delete;
    WindowPeer& operator=(const WindowPeer&) = delete;

    // The peer of one of the program's windows; null for any other window.
    static WindowPeer* Of(HWND window);
    // The peer of the window, or of its nearest ancestor that has one.
    static WindowPeer* Owning(HWND window);

    HWND Handle() const { return window_; }
    Control& Model() const { return control_; }
    Context& Ctx() const { return context_; }
    // The dpi the control is shown at: its form's.
    Dpi ShownDpi() const;

    void Update(Property what) override;
    void Repaint() override;
    void SetFocus() override;

    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Notifications the form receives for this child: WM_COMMAND, WM_NOTIFY,
    // and WM_CTLCOLOR... (null: the class's usual colours).
    virtual void Command(WORD code) {}
    // WM_VSCROLL of a scroll bar control.
    virtual void Scroll(WORD code) {}
    virtual LRESULT Notify(NMHDR& header) { return 0; }
    virtual HBRUSH ControlColor(HDC dc) { return nullptr; }

protected:
    // Makes the child window of the control's class and subclasses it.
    void CreateChild(DWORD exStyle = 0);
    // Adopts a window made by a subclass (the form).
    void Adopt(HWND window);
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);

    // The kind's own style bits for the control's current settings.
    virtual DWORD KindStyle() const { return 0; }
    // Updates beyond the common ones (caption, place, visibility, font).
    virtual void UpdateKind(Property what) {}
    void ApplyStyle();
    // Labels, images and gauges take the mouse on a press and click on the
    // release, as the toolkit's graphic controls do.
    bool IsGraphic() const;
    // Memos, rich edits and trees scroll their own text with the wheel.
    bool ScrollsItself() const;
    // For text that is drawn on the form's background: that background
    // behind the control, the font's colour, no text background.
    HBRUSH TransparentColors(HDC dc);

    // While it lives, notifications caused by the peer's own changes to the
    // window are not reported to the control.
    class Quiet {
    public:
        explicit Quiet(WindowPeer& peer) : flag_(peer.quiet_), was_(peer.quiet_) { flag_ = true; }
        ~Quiet() { flag_ = was_; }

    private:
        bool& flag_;
        bool was_;
    };
    bool IsQuiet() const { return quiet_; }

    HWND window_ = nullptr;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT MouseButtonMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool SetOwnCursor(UINT hitArea) const;
    DWORD CommonStyle() const;

    Context& context_;
    Control& control_;
    WNDPROC original_ = nullptr;
    bool quiet_ = false;
};

ShiftState CurrentShift();
HWND FormWindowOf(const Control& control);
// Draws the button that Enter would press (Form::DefaultButton) as the
// default one and every other push button of the form as a plain one, as
// dialogs do; called whenever the focus or a button changes.
void RefreshDefaultLook(const Form& form);

}  // namespace ui::win32
