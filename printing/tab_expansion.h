// Tabs of a text line turned into blanks, with a tab stop every `tabSize`
// character columns.
#pragma once
#include <string>

namespace printing {

// `tabSize` must be at least 1.
std::string ExpandTabs(const std::string& line, int tabSize);

}  // namespace printing
