// The text a rich-text viewer shows, without its formatting: what the
// headless rich edit reports as its plain text. Paragraph and line marks
// become CR LF, "\tab" a tab, "\'hh" its byte; groups that hold no text (font
// and colour tables, style sheets, document information, pictures, and every
// "\*" destination) are left out.
#pragma once
#include <string>
#include <string_view>

namespace ui::headless {

std::string PlainTextOfRtf(std::string_view rtf);

}  // namespace ui::headless
