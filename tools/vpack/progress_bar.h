// The progress of a build on a terminal: files and bytes done of all, and a
// bar, redrawn in place on one line at most ten times a second.
#pragma once
#include <chrono>
#include <ostream>
#include <string>

#include "package/writer/writer.h"

namespace vpack {

// "  3/12 files  1.5 MiB of 10.0 MiB  [#####               ]  15%"
std::string ProgressLine(const package::writer::WriteProgress& progress);

class ProgressBar {
public:
    explicit ProgressBar(std::ostream& terminal) : terminal_(terminal) {}
    ~ProgressBar() { Finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Show(const package::writer::WriteProgress& progress);
    // Clears the line, so that what follows starts on an empty one.
    void Finish();

private:
    std::ostream& terminal_;
    std::chrono::steady_clock::time_point shown_{};
    size_t width_ = 0;
};

}  // namespace vpack
