// How a failure reads in a test's output, in a file of its own: the
// programs never print one, and the linker then leaves out the streams and
// locales that writing to a std::ostream brings (700 KB in each program,
// since it keeps every function of an object it takes).
#include <ostream>

#include "platform/oserror.h"

namespace platform {

void PrintTo(const OsError& error, std::ostream* out) {
    *out << OperationOn(error) << " failed: " << error.Code << " " << error.Text;
}

}  // namespace platform
