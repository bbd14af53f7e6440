// What only the Windows build can give the setup: the system's handle of a
// window and the user's long date format.
#pragma once
#include <cstdint>
#include <string>

#include "printing/text_printer.h"
#include "ui/form.h"
#include "wizard/accelerators.h"

namespace setup_app {

uintptr_t WindowHandleOf(const ui::Form& form);
// GetDateFormatA with the user's long date format; the US English form when
// Windows cannot write the date.
std::string UserLongDate(int32_t dayNumber);
// GetLocaleInfoA's LOCALE_SDECIMAL for the user; "." when Windows gives none.
char UserDecimalSeparator();
// The local time and the user's short date and time formats, for the page
// headers of printed texts.
printing::PrintEnvironment UserPrintDates();
// IsDBCSLeadByte and GetSystemMetrics(SM_DBCSENABLED).
wizard::CodePageRules SystemCodePage();

}  // namespace setup_app
