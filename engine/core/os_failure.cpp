#include "engine/core/os_failure.h"

#include "base/errors.h"

namespace engine {

void RaiseOsError(const platform::OsError& error) {
    throw base::EInOutError(error.Code, error.Text + "\r\r" + platform::OperationOn(error) + ".");
}

}  // namespace engine
