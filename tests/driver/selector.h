// How a script names a control:
//   CAPTION   its window text, exactly, or as it reads on screen ("Install"
//             finds "&Install")
//   ~TEXT     a window text that contains TEXT
//   @X,Y      the control whose top-left corner is at X,Y (client coordinates)
//   #N        the N-th child in z-order, as `list` numbers them
// Texts write line breaks and tabs as {CR}, {LF} and {TAB}. When several
// controls match, visible ones are preferred; more than one visible match is
// an error.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tests/driver/control_facts.h"

namespace driver {

class Selector {
public:
    explicit Selector(const std::string& word);
    bool Matches(const ControlFacts& control) const;
    const std::string& Word() const { return word_; }

private:
    enum class Kind { Caption, Substring, Position, Index };
    std::string word_;
    Kind kind_ = Kind::Caption;
    std::string text_;
    int x_ = 0, y_ = 0;
};

// The one control `selector` names among `children`, or a message saying why
// there is none.
struct Found {
    std::optional<ControlFacts> Control;
    std::string Problem;
};
Found FindControl(const std::vector<ControlFacts>& children, const Selector& selector);

}  // namespace driver
