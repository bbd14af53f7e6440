// Case rules of the ANSI code page (Windows-1252), for names and paths that the
// system compares without regard to case.
#pragma once
#include <string>
#include <string_view>

namespace base {

char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpperCase(std::string_view s);
std::string AnsiLowerCase(std::string_view s);
// <0, 0, >0 like strcmp, comparing the upper-cased forms.
int AnsiCompareText(std::string_view a, std::string_view b);
bool AnsiSameText(std::string_view a, std::string_view b);

struct AnsiLessText {
    bool operator()(std::string_view a, std::string_view b) const { return AnsiCompareText(a, b) < 0; }
};

}  // namespace base
