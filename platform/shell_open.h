// Asking the system to open something as if the user had double-clicked it:
// a web address, a folder, a document or a program (ShellExecuteA).
#pragma once
#include <cstdint>
#include <string>

namespace platform {

struct OpenRequest {
    std::string Verb;        // "open"; empty: the target's default verb
    std::string Target;      // path or address
    std::string Parameters;  // for a program; empty: none
    std::string Folder;      // working folder; empty: none
    uintptr_t Owner = 0;     // window that owns any window the system shows; 0: none
    bool Maximized = false;  // the window opened is shown maximized
};

class ShellOpen {
public:
    virtual ~ShellOpen() = default;
    // ShellExecuteA with SW_SHOWNORMAL (SW_SHOWMAXIMIZED when asked). True when the system accepted the
    // request (a result above 32); callers that do not check it may ignore it.
    virtual bool Open(const OpenRequest& request) = 0;
};

}  // namespace platform
