/*
 * Prints a link failure as the name of its step followed by its cause.
 */
#include "platform/shell.h"

namespace platform {

namespace {

const char* StepName(LinkStep step) {
    switch (step) {
        case LinkStep::CreateShellLink: return "CreateShellLink";
        case LinkStep::QueryPersistFile: return "QueryPersistFile";
        case LinkStep::Save: return "Save";
        case LinkStep::Load: return "Load";
    }
    // Reached only by a value that matches no enumerator, such as one made by a cast.
    return "unknown step";
}

}  // namespace

void PrintTo(const LinkFailure& failure, std::ostream* out) {
    *out << StepName(failure.Step) << ": ";
    PrintTo(failure.Cause, out);
}

}  // namespace platform
