// A release date as the welcome screen writes it: in the user's long date
// format. The program asks Windows for it; where there are no user settings
// (native tests, tools) the US English form stands in.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/day_numbers.h"
#include "base/english_dates.h"

namespace wizard {

// Formats a day number (days since 30 December 1899).
using LongDateFormatter = std::function<std::string(int32_t dayNumber)>;

// "Wednesday, May 1, 2024".
using base::EnglishLongDate;

// 0 for Sunday ... 6 for Saturday.
using base::DayOfWeek;

}  // namespace wizard
