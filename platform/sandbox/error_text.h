// The English system texts of the Win32 error codes the sandbox reports, as
// Windows words them, so that messages built from them read as on Windows.
#pragma once
#include <cstdint>
#include <string>

namespace platform::sandbox {

std::string ErrorText(uint32_t code);

}  // namespace platform::sandbox
