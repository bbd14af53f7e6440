// The whole content of a file the program wrote itself (a start-up file).
#pragma once
#include <string>

#include "platform/files.h"

namespace startup {

// Raises the system's input/output error naming the file.
std::string ReadFileBytes(platform::FileSystem& files, const std::string& path);

}  // namespace startup
