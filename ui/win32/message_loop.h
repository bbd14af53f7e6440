// The message queue: the loop the program runs in, the pump for work that
// runs inside a handler, and the input routing both share.
#pragma once
#include "ui/control.h"
#include "ui/win32/context.h"

namespace ui::win32 {

class MessageLoop {
public:
    explicit MessageLoop(Context& context) : context_(context) {}

    // Until the application is terminated.
    void Run();
    // While the form waits for its modal result, the other forms disabled.
    void RunModal(Form& form);
    // Everything waiting, then the idle step.
    void ProcessPending();
    void ProcessPaintMessages();
    // The keyboard and mouse messages waiting, in the order they came.
    void ProcessInput();

private:
    void Route(MSG& message);
    bool DeliverKey(Control& control, MSG& message);
    void RevealForDialogKey(Form& form, const MSG& message);
    void TrackMouseLeave(HWND window);
    void Idle();

    Context& context_;
};

}  // namespace ui::win32
