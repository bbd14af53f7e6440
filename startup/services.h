// What the setup program is given by the platform it runs on: the host's
// roles, the system's handle of a window and the user's long date format. The Windows program gives the real
// ones; tests give the sandbox's and their own.
#pragma once
#include "platform/host.h"
#include "wizard/long_date.h"
#include "wizard/window_handle.h"

namespace startup {

struct SetupServices {
    platform::Host& Host;
    wizard::WindowHandleOf HandleOf;
    wizard::LongDateFormatter LongDate = wizard::EnglishLongDate;
    // The user's decimal separator, for the components page's size line.
    char DecimalSeparator = '.';
};

}  // namespace startup
