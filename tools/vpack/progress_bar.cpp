/*
 * Draws build progress as a terminal line that overwrites itself. ProgressLine makes the text,
 * Show decides whether to draw it, and Finish blanks it. They share width_, the length of the line
 * now on the screen: Show pads with blanks over a longer earlier line, and Finish wipes that many
 * columns, or does nothing at 0.
 */
#include "tools/vpack/progress_bar.h"

#include <cstdio>

namespace vpack {

namespace {

constexpr int BarWidth = 20;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

std::string Size(int64_t bytes) {
    char text[32];
    if (bytes < int64_t{1024} * 1024) std::snprintf(text, sizeof text, "%.1f KiB", static_cast<double>(bytes) / 1024);
    else std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024 * 1024));
    return text;
}

}  // namespace

std::string ProgressLine(const package::writer::WriteProgress& p) {
    double part = p.ByteCount > 0   ? static_cast<double>(p.BytesDone) / static_cast<double>(p.ByteCount)
                  : p.FileCount > 0 ? static_cast<double>(p.FilesDone) / static_cast<double>(p.FileCount)
                                    : 1.0;
    // Above 1, BarWidth - filled would be negative and turn into a huge size_t in the string
    // below.
    if (part > 1) part = 1;
    int filled = static_cast<int>(part * BarWidth);
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(part * 100));
    return "  " + std::to_string(p.FilesDone) + "/" + std::to_string(p.FileCount) + " files  " + Size(p.BytesDone) +
           " of " + Size(p.ByteCount) + "  [" + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(BarWidth - filled), ' ') + "] " + percent;
}

void ProgressBar::Show(const package::writer::WriteProgress& progress) {
    auto now = std::chrono::steady_clock::now();
    bool last = progress.FilesDone == progress.FileCount;
    // The last state skips the interval; otherwise the bar could stay short of its end.
    if (!last && now - shown_ < RedrawInterval) return;
    shown_ = now;
    std::string line = ProgressLine(progress);
    terminal_ << "\r" << line;
    if (line.size() < width_) terminal_ << std::string(width_ - line.size(), ' ');
    terminal_.flush();
    width_ = line.size();
}

void ProgressBar::Finish() {
    if (width_ == 0) return;
    terminal_ << "\r" << std::string(width_, ' ') << "\r";
    terminal_.flush();
    width_ = 0;
}

}  // namespace vpack
