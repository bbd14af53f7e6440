#include "base/dos_time.h"

namespace base {

uint32_t PackDosDateTime(const DateTimeParts& t) {
    uint32_t date = (static_cast<uint32_t>(t.Year - 1980) & 0x7F) << 9 | (static_cast<uint32_t>(t.Month) & 0x0F) << 5 |
                    (static_cast<uint32_t>(t.Day) & 0x1F);
    uint32_t time = (static_cast<uint32_t>(t.Hour) & 0x1F) << 11 | (static_cast<uint32_t>(t.Minute) & 0x3F) << 5 |
                    ((static_cast<uint32_t>(t.Second) / 2) & 0x1F);
    return date << 16 | time;
}

DateTimeParts UnpackDosDateTime(uint32_t packed) {
    uint32_t date = packed >> 16, time = packed & 0xFFFF;
    DateTimeParts t;
    t.Year = 1980 + static_cast<int>(date >> 9);
    t.Month = static_cast<int>((date >> 5) & 0x0F);
    t.Day = static_cast<int>(date & 0x1F);
    t.Hour = static_cast<int>(time >> 11);
    t.Minute = static_cast<int>((time >> 5) & 0x3F);
    t.Second = static_cast<int>((time & 0x1F) * 2);
    return t;
}

}  // namespace base
