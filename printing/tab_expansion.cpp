#include "printing/tab_expansion.h"

namespace printing {

// A tab at 1-based column c becomes tabSize - ((c - 1) mod tabSize) blanks;
// columns count the line as expanded so far.
std::string ExpandTabs(const std::string& line, int tabSize) {
    std::string expanded;
    expanded.reserve(line.size());
    for (char c : line) {
        if (c == '\t') expanded.append(size_t(tabSize) - expanded.size() % size_t(tabSize), ' ');
        else expanded.push_back(c);
    }
    return expanded;
}

}  // namespace printing
