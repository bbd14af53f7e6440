#include "engine/os_failure.h"

#include "base/errors.h"

namespace engine {

void RaiseOsError(const platform::OsError& error) {
    std::string message = error.Text + "\r\r" + error.Operation;
    if (!error.Path.empty()) message += " of " + error.Path;
    throw base::EInOutError(error.Code, message + ".");
}

}  // namespace engine
