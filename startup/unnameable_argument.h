// A path on the setup's command line that the system's code page cannot name
// (platform/code_page_names.h): the entry refuses the run before anything
// is read or installed, with a message in UTF-8 (the entry shows it through
// the system's wide message box, which can show the path as typed) and an
// exit code of the table.
#pragma once
#include <string>

#include "platform/code_page_names.h"

namespace startup {

struct EntryRefusal {
    std::string Message;  // UTF-8
    int ExitCode = 0;
};

// The package's path: "Unable to open file " and exit code 1, as for a
// package that is not there; the folder of /D= and the file of /LOG=
// (and any other argument): exit code 2, wrong usage.
EntryRefusal RefusalOf(const platform::UnnameableArgument& argument);

}  // namespace startup
