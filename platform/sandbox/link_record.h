// The sandbox's stand-in for a .lnk file: a small text file at the link's
// path that tests can read, lines ended by CR LF:
//
//   [ShellLink]
//   Path=C:\Program Files\Tallyman\tally.exe
//   Arguments="C:\Program Files\Tallyman\Vantle.log"
//   WorkingDirectory=C:\Program Files\Tallyman
//   Description=Counts things
//   IconPath=
//   IconIndex=0
//   HotKey=0
//   ShowCmd=0
//
// Values are written as given, except that "%", CR and LF are written as
// "%25", "%0D" and "%0A". Reading takes the keys in any order and ignores
// keys it does not know; a text without the first line is not a link.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/shell.h"

namespace platform::sandbox {

inline constexpr const char* LinkRecordHeader = "[ShellLink]";

std::string EncodeLinkRecord(const ShellLink& link);
// The link as IShellLinkA reports it after loading: a show command other
// than 3 or 7 reads back as ShowNormal. Nothing for a text that is not a
// link record.
std::optional<ShellLink> DecodeLinkRecord(std::string_view text);

}  // namespace platform::sandbox
