#include "apps/setup/program_services.h"
#include "apps/setup/windows_api.h"

namespace setup_app {

// The size line writes one character; a longer separator keeps its first.
char UserDecimalSeparator() {
    char text[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof text) <= 1) return '.';
    return text[0];
}

}  // namespace setup_app
