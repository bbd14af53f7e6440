// What the setup program is given by the platform it runs on: the host's
// roles, the system's handle of a window, the user's long date format and
// the code page's double-byte rules. The Windows program gives the real
// ones; tests give the sandbox's and their own.
#pragma once
#include "platform/host.h"
#include "printing/text_printer.h"
#include "wizard/accelerators.h"
#include "wizard/long_date.h"
#include "wizard/window_handle.h"

namespace startup {

struct SetupServices {
    platform::Host& Host;
    wizard::WindowHandleOf HandleOf;
    wizard::LongDateFormatter LongDate = wizard::EnglishLongDate;
    // The user's decimal separator, for the components page's size line.
    char DecimalSeparator = '.';
    // The default printer and the short date and time formats of the text
    // printer; without a printer nothing can be printed. The environment's
    // application title is the program's own and need not be given.
    ui::Printers* Printers = nullptr;
    printing::PrintEnvironment PrintDates = printing::PlainEnvironment("");
    wizard::CodePageRules CodePage{};  // single-byte unless told
};

}  // namespace startup
