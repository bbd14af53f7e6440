// vpack: builds setup packages from manifests and dumps them.
#include <unistd.h>

#include <iostream>

#include "tools/vpack/commands.h"
#include "tools/vpack/try_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "try") return vpack::RunTry(args, std::cout, std::cerr);
    return vpack::RunVpack(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
