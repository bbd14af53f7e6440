// What the wizard and the text printer take from the host's regional
// settings, each with the form that stands in where the system gives none:
// the US English long date, "." for the decimal separator, the plain short
// dates and times.
#pragma once
#include "platform/locale.h"
#include "printing/text_printer.h"
#include "wizard/accelerators.h"
#include "wizard/long_date.h"

namespace startup {

// The release date on the welcome screen.
wizard::LongDateFormatter UserLongDate(platform::Locale& locale);
// The components page's size line writes one character; a longer separator
// keeps its first.
char UserDecimalSeparator(platform::Locale& locale);
// The local time and the user's short date and time, for the page headers of
// printed texts.
printing::PrintEnvironment UserPrintDates(platform::Locale& locale);
// The rules of the accelerator marks in a double-byte code page.
wizard::CodePageRules SystemCodePage(platform::Locale& locale);

}  // namespace startup
