// The labels of the welcome screen's header: plain text, or a link that
// opens a web address, placed at a point of the window and sized to their
// text in the window's font.
#pragma once
#include <string>

#include "platform/shell_open.h"
#include "ui/form.h"
#include "ui/label.h"
#include "wizard/url_label.h"

namespace wizard {

// Transparent, "&" shown as it is.
ui::Label& AddHeaderLabel(ui::Form& form, int x, int y, const std::string& text);

// Transparent, opening `url`; its hint shows the text and the address on two
// lines.
TURLLabel& AddHeaderLink(ui::Form& form, platform::ShellOpen& shell, const WindowHandleOf& handleOf, int x, int y,
                         const std::string& text, const std::string& url);

}  // namespace wizard
