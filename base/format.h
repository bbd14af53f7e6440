// The subset of the platform's string formatting that text-table items use:
// %s (string), %d (integer), %.2f (number with two decimals) and %%.
// A placeholder without a matching argument, or of the wrong kind, raises
// Exception with a message naming the format, as the platform does.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace base {

using FormatArg = std::variant<std::string, long long, double>;

std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace base
