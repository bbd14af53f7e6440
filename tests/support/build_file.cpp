/*
 * Reads a whole file in binary mode, so line ends survive; one that cannot be opened yields an
 * empty string.
 */
#include <fstream>
#include <sstream>

#include "tests/support/shell_of_host.h"

namespace test_support {

std::string ReadBuildFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace test_support
