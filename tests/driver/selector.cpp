/*
 * Parses a script's word into one way of naming a control and picks the control it names from a
 * list. The first character chooses the kind, Matches tests a single control by it, and
 * FindControl settles what happens with none or several.
 */
#include "tests/driver/selector.h"

#include <cstdio>

#include "tests/driver/failure.h"
#include "tests/driver/text.h"

namespace driver {

Selector::Selector(const std::string& word) : word_(word) {
    if (word.size() > 1 && word[0] == '~') {
        kind_ = Kind::Substring;
        text_ = DecodeMarks(word.substr(1));
    } else if (word.size() > 1 && word[0] == '@') {
        kind_ = Kind::Position;
        if (std::sscanf(word.c_str() + 1, "%d,%d", &x_, &y_) != 2)
            throw UsageError("a position selector reads @X,Y, not " + Quoted(word));
    } else if (word.size() > 1 && word[0] == '#' && IsNumber(word.substr(1))) {
        kind_ = Kind::Index;
        x_ = ParseNumber(word.substr(1), "a control's number");
    } else {
        // The kind stays Caption. A lone "~", or "#" before something that is not a number, also
        // ends here and is taken literally.
        text_ = DecodeMarks(word);
    }
}

bool Selector::Matches(const ControlFacts& control) const {
    switch (kind_) {
        case Kind::Caption: return control.Text == text_ || WithoutAccelerators(control.Text) == text_;
        case Kind::Substring: return control.Text.find(text_) != std::string::npos;
        case Kind::Position: return control.Bounds.left == x_ && control.Bounds.top == y_;
        case Kind::Index: return control.Index == x_;
    }
    return false;
}

Found FindControl(const std::vector<ControlFacts>& children, const Selector& selector) {
    std::vector<const ControlFacts*> all, visible;
    for (const auto& child : children) {
        if (!selector.Matches(child)) continue;
        all.push_back(&child);
        if (child.Visible) visible.push_back(&child);
    }
    if (all.empty()) return {std::nullopt, "no control matches " + Quoted(selector.Word())};
    // A sole match is returned even when it is hidden; visibility only decides between several.
    if (all.size() == 1) return {*all[0], ""};
    if (visible.size() == 1) return {*visible[0], ""};
    // Reached when two or more match and either none or several of them are visible, so hidden
    // ones are listed too.
    std::string problem = std::to_string(all.size()) + " controls match " + Quoted(selector.Word()) + ":";
    for (const auto* control : all) problem += "\n    " + Describe(*control);
    return {std::nullopt, problem};
}

}  // namespace driver
