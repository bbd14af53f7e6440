// A read-only text box that shows rich text with its formatting, or plain
// text. The content is loaded from a string: the bytes of a file.
#pragma once
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/edit.h"

namespace ui {

class RichEdit : public Control {
public:
    explicit RichEdit(Form& owner);

    // Replaces the whole content; text that starts with "{\rtf" is rich text.
    void LoadFromString(std::string content);
    const std::string& Content() const { return content_; }
    bool IsRichText() const;
    // What the user sees, without formatting, and cut into lines.
    std::string PlainText() const;
    std::vector<std::string> Lines() const;

    ui::ScrollBars ScrollBars() const { return scrollBars_; }
    void SetScrollBars(ui::ScrollBars bars);
    bool WantReturns() const { return false; }

private:
    std::string content_;
    ui::ScrollBars scrollBars_ = ssVertical;
};

}  // namespace ui
