// Accelerator marks ("&") taken out of a caption, for a title that shows no
// accelerators. Where the system's code page is double-byte (a Far-East
// locale), an accelerator written as "(&X)" after the text goes as a whole,
// and the second byte of a double-byte character is never taken for an "&".
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace wizard {

struct CodePageRules {
    // IsDBCSLeadByte; none: a single-byte code page.
    std::function<bool(unsigned char)> IsLeadByte;
    bool FarEast = false;  // GetSystemMetrics(SM_DBCSENABLED)
};

// Each "&" is removed and the character after it kept as it is ("&&" gives
// "&"); with FarEast, "(&X)" is removed with its parentheses.
std::string StripAccelerators(std::string_view text, const CodePageRules& rules);

}  // namespace wizard
