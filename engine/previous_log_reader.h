// Reading a previous installation's log (the format the install log's writer
// produces) into the package's choices and the lists of the next
// installation. The header is read under one guard and the sections under
// another: a damaged header ends with no notice (or part of it) and the
// sections are tried from where reading stopped; a damaged section ends the
// reading and keeps what was taken over before it. A record (a folder, a
// file type's five lines, an action's three) is taken over only when it was
// read whole. Only full paths ("C:\..." or "\\server\share\...") that name
// existing files enter OldFiles.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/log_lines.h"
#include "engine/previous_installation.h"
#include "platform/files.h"

namespace engine {

// Never raises.
void ReadPreviousLog(LineSource& lines, platform::FileSystem& files, const PreviousLogInputs& inputs,
                     const PackageChoices& choices, PreviousInstallation& into);

// A decimal integer as the log writes one (an optional sign, then digits),
// within 32 bits.
std::optional<int32_t> LogInteger(std::string_view text);

// The day number (days since 30 December 1899) of a valid calendar date.
std::optional<int32_t> DayNumberOf(int year, int month, int day);

// "X:\..." or "\\server\share\...".
bool IsFullPath(std::string_view path);

}  // namespace engine
