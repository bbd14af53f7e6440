// vpack: builds setup packages from manifests and dumps them.
#include <iostream>

#include "tools/vpack/commands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vpack::RunVpack(args, std::cout, std::cerr);
}
