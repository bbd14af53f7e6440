// Platform failures the engine does not branch on become the system's
// input/output exception, with a message that names the operation and path.
#pragma once
#include "platform/oserror.h"

namespace engine {

// The system's text, an empty line, then the operation on its path
// (platform::OperationOn) and a full stop.
[[noreturn]] void RaiseOsError(const platform::OsError& error);

// The value of a platform result, or RaiseOsError.
template <class T>
T ValueOrRaise(platform::Result<T> result) {
    if (!result) RaiseOsError(result.error());
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

}  // namespace engine
