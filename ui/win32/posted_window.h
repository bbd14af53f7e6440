// The window that wakes the message loop for work other threads post
// (ui/posted_work.h): a message-only window, so that every loop that
// dispatches messages runs the work, the system's own modal loops (a message
// box, moving a window) as well as ours.
#pragma once
#include "ui/win32/context.h"

namespace ui::win32 {

class PostedWindow {
public:
    explicit PostedWindow(Context& context);
    ~PostedWindow();
    PostedWindow(const PostedWindow&) = delete;
    PostedWindow& operator=(const PostedWindow&) = delete;

    // Any thread.
    void Wake();

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Context& context_;
    HWND window_ = nullptr;
};

}  // namespace ui::win32
