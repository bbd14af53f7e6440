// What the setup program is given by the platform it runs on: the host's
// roles (the regional settings among them, user_formats.h), the system's
// handle of a window and the printers. The Windows program gives the real
// ones; tests give the sandbox's and their own.
#pragma once
#include "platform/host.h"
#include "ui/printer.h"
#include "wizard/window_handle.h"

namespace startup {

struct SetupServices {
    platform::Host& Host;
    wizard::WindowHandleOf HandleOf;
    // The default printer of the text printer; without one nothing can be
    // printed.
    ui::Printers* Printers = nullptr;
};

}  // namespace startup
