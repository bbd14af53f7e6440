/*
 * Turns the shell's results into what callers get: a plain yes or no for COM servers, an exception
 * carrying the system's text for type libraries.
 */
#include "engine/registration/com_registration.h"

#include "base/errors.h"
#include "engine/core/path_text.h"

namespace engine {

bool RegisterComServer(platform::Shell& shell, const std::string& path) {
    // Outcomes other than Registered all become false, so the reason is lost here.
    return shell.RegisterServer(path).Outcome == platform::ServerOutcome::Registered;
}

std::string TypeLibraryFailure(const std::string& path, const std::string& reason) {
    return "An error occurred while trying to register the type library " + path + ":\r\r" + reason;
}

void RegisterTypeLibrary(platform::Shell& shell, const std::string& path) {
    auto registered = shell.RegisterTypeLibrary(path, FolderPartOf(path));
    if (!registered) throw base::Exception(TypeLibraryFailure(path, registered.error().Text));
}

}  // namespace engine
