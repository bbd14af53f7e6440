// A text for the rich edit cut into pieces that the control takes one after
// the other, each appended at the end, so that the window can answer between
// them: the system's control lays out what it is given in one go, which for
// a license of ten megabytes takes tens of seconds.
//
// Plain text is cut after a line break. Rich text is cut at a paragraph
// mark of the document's own level; every piece is a document of its own:
// the first piece's opening (the "{\rtf1" and the font, colour, style and
// list tables before the first text), then the formatting that the earlier
// pieces set at the document's level and that is still in force, then the
// piece's paragraphs and a closing brace. A group (a picture, a table of
// one's own) is never cut.
#pragma once
#include <string>
#include <vector>

namespace ui {

std::vector<std::string> RichTextPieces(const std::string& content, bool richText, size_t pieceBytes);

}  // namespace ui
