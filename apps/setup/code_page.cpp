/*
 * Asks Windows whether double-byte characters are enabled and sets the lead byte test only when
 * they are.
 */
#include "apps/setup/program_services.h"
#include "apps/setup/windows_api.h"

namespace setup_app {

wizard::CodePageRules SystemCodePage() {
    wizard::CodePageRules rules;
    rules.FarEast = GetSystemMetrics(SM_DBCSENABLED) != 0;
    if (rules.FarEast) rules.IsLeadByte = [](unsigned char c) { return IsDBCSLeadByte(c) != 0; };
    return rules;
}

}  // namespace setup_app
