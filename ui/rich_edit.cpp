/*
 * Keeps the loaded content as it was given and reports changes through Changed. The visible text
 * is not worked out here but asked back from the peer, so PlainText is empty while there is no
 * peer.
 */
#include "ui/rich_edit.h"

#include "base/lines.h"
#include "ui/form.h"

namespace ui {

RichEdit::RichEdit(Form& owner) : Control(owner, ControlKind::RichEdit, {185, 89}) { CreatePeer(); }

void RichEdit::LoadFromString(std::string content) {
    content_ = std::move(content);
    Changed(Property::Content);
}

bool RichEdit::IsRichText() const { return content_.starts_with("{\\rtf"); }

std::string RichEdit::PlainText() const { return GetPeer() ? GetPeer()->PlainText() : std::string(); }

std::vector<std::string> RichEdit::Lines() const { return base::SplitLines(PlainText()); }

void RichEdit::SetScrollBars(ui::ScrollBars bars) {
    if (bars == scrollBars_) return;
    scrollBars_ = bars;
    Changed(Property::Appearance);
}

}  // namespace ui
