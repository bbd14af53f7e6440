// Cutting a text into numbered items at line ends: CR LF, a lone CR and a lone
// LF each end an item, a zero byte ends the whole text, and a line end at the
// very end adds no empty item.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace base {

std::vector<std::string> SplitLines(std::string_view text);

}  // namespace base
