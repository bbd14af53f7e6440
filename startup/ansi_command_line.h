// The setup's raw command line as Windows gives it in UTF-16 (here UTF-8),
// with its paths named in the system's code page (platform/code_page_names.h):
// the package's path and the values of /D=, /DIR= and /LOG=; the rest is
// text. The line is read as the switches are read (switches.h) and written
// again with every value quoted whole, which reads back the same.
#pragma once
#include <expected>
#include <string>
#include <string_view>

#include "platform/code_page_names.h"

namespace startup {

// The line in the code page, or the argument no name reaches (Index 1 for
// the package's path, 2 and on for the switches in their order).
std::expected<std::string, platform::UnnameableArgument> AnsiCommandLine(std::string_view utf8,
                                                                         platform::WideNames& names);

}  // namespace startup
