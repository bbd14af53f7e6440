// What the sandbox makes of a COM server's self-registration. It never loads
// or runs the file: a package's library is outside input, and running it
// would run it with the rights of whoever tries the package. It reads the
// file instead and answers as LoadLibraryA and GetProcAddress would in a
// 32-bit process: a file that is not a 32-bit x86 PE library is NotLoaded;
// one without the export "DllRegisterServer" has NoEntryPoint; one with it
// counts as Registered (result 0), its routine left for Windows to call.
#pragma once
#include <string>

#include "platform/files.h"
#include "platform/shell.h"

namespace platform::sandbox {

ServerRegistration ExamineServer(FileSystem& files, const std::string& path);

}  // namespace platform::sandbox
