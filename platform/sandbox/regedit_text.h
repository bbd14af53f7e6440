// The sandbox registry as a regedit file (REGEDIT4):
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Example]
//   @="default value"
//   "Name"="text with \\ and \" escaped"
//   "Count"=dword:0000000a
//   "Data"=hex:01,02,ff
//   "Other"=hex(7):61,00,00,00
//
// Keys come out sorted without regard to case, every key with its own header
// (empty ones too), values sorted by name. A REG_SZ is written as a quoted
// string when it is one zero-terminated text; any other data as hex(1). In
// quoted names and texts "\" and the quote are escaped with "\", and the line
// breaks CR and LF are written as \r and \n.
#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sandbox/sandbox_registry.h"

namespace platform::sandbox {

std::string ExportRegedit(SandboxRegistry& registry);

// Replaces the registry's contents by the file's. On a line it cannot read it
// fails with a message naming the line; the registry then holds what came
// before that line.
std::expected<void, std::string> ImportRegedit(SandboxRegistry& registry, std::string_view text);

// The same through a file on the host; messages name the file.
std::expected<void, std::string> SaveRegeditFile(SandboxRegistry& registry, const std::filesystem::path& file);
std::expected<void, std::string> LoadRegeditFile(SandboxRegistry& registry, const std::filesystem::path& file);

}  // namespace platform::sandbox
