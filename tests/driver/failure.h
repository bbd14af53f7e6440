// How a command reports that it cannot go on. A Failure is the program under
// test not behaving as the script expects (or not in time); a UsageError is a
// mistake in the script itself.
#pragma once
#include <stdexcept>
#include <string>

namespace driver {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace driver
