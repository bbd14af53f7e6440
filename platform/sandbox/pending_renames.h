// The registry value in which Windows keeps the file operations scheduled for
// its next start: HKLM\System\CurrentControlSet\Control\Session Manager,
// PendingFileRenameOperations, a REG_MULTI_SZ of pairs "\??\source" and
// "\??\destination" ("" for a deletion; "!" before the destination when it may
// be replaced).
#pragma once
#include <string>
#include <vector>

#include "platform/registry.h"

namespace platform::sandbox {

inline constexpr const char* SessionManagerKey = "System\\CurrentControlSet\\Control\\Session Manager";
inline constexpr const char* PendingRenamesValue = "PendingFileRenameOperations";

struct PendingOperation;

// Appends one pair to the value, creating the key and the value when missing.
Result<void> AppendPendingRename(Registry& registry, const PendingOperation& operation);

// The strings of a REG_MULTI_SZ, in order.
std::vector<std::string> MultiStrings(const std::string& data);

}  // namespace platform::sandbox
