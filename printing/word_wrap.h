// Word wrap of one text line to a width, by the printed widths of its
// pieces. Lines break after a blank (which is dropped) or after a hyphen
// that is not the line's last character; a word wider than the width stands
// alone on its line and runs past it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace printing {

using TextWidth = std::function<int(std::string_view text)>;

// Appends the line's pieces to `output`: the line itself when it fits (an
// empty line too), else its wrapped pieces, never an empty one.
void WrapLine(std::string_view line, int width, const TextWidth& measure, std::vector<std::string>& output);

}  // namespace printing
