// Packed DOS date-time: date in the high 16 bits (day, month, years since 1980),
// time in the low 16 bits (seconds / 2, minutes, hours).
#pragma once
#include <cstdint>

namespace base {

struct DateTimeParts {
    int Year = 1980, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

uint32_t PackDosDateTime(const DateTimeParts& t);
DateTimeParts UnpackDosDateTime(uint32_t packed);

}  // namespace base
