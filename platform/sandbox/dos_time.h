// DOS date-times in local time against the host's clock, as Windows converts
// them (FileTimeToLocalFileTime and FileTimeToDosDateTime).
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>

namespace platform::sandbox {

// Nothing for a value that names no valid moment.
std::optional<std::time_t> TimeOfDosDateTime(uint32_t dosDateTime);
// Seconds are rounded down to even; moments before 1980 give 1980-01-01 00:00.
uint32_t DosDateTimeOfTime(std::time_t time);

}  // namespace platform::sandbox
