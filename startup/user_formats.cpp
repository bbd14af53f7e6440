#include "startup/user_formats.h"

namespace startup {

wizard::LongDateFormatter UserLongDate(platform::Locale& locale) {
    return [&locale](int32_t dayNumber) {
        return locale.LongDate(dayNumber).value_or(wizard::EnglishLongDate(dayNumber));
    };
}

char UserDecimalSeparator(platform::Locale& locale) {
    std::string separator = locale.DecimalSeparator().value_or("");
    return separator.empty() ? '.' : separator[0];
}

printing::PrintEnvironment UserPrintDates(platform::Locale& locale) {
    printing::PrintEnvironment plain = printing::PlainEnvironment("");
    printing::PrintEnvironment e = plain;
    e.Now = [&locale] { return locale.LocalNow(); };
    e.ShortDate = [&locale, plain](double moment) {
        return locale.ShortDate(moment).value_or(plain.ShortDate(moment));
    };
    e.ShortTime = [&locale, plain](double moment) {
        return locale.ShortTime(moment).value_or(plain.ShortTime(moment));
    };
    return e;
}

wizard::CodePageRules SystemCodePage(platform::Locale& locale) {
    wizard::CodePageRules rules;
    rules.FarEast = locale.DoubleByteCodePage();
    if (rules.FarEast) rules.IsLeadByte = [&locale](unsigned char c) { return locale.IsLeadByte(c); };
    return rules;
}

}  // namespace startup
