/*
 * Creates header labels on a form and returns references to them, so that the caller can adjust
 * them further.
 */
#include "wizard/header_labels.h"

namespace wizard {

ui::Label& AddHeaderLabel(ui::Form& form, int x, int y, const std::string& text) {
    ui::Label& label = form.Add<ui::Label>();
    label.SetTransparent(true);
    // Otherwise an "&" in the text would be taken as the mark of an accelerator key and not be
    // shown.
    label.SetShowAccelChar(false);
    label.SetCaption(text);
    label.SetLeft(x);
    label.SetTop(y);
    return label;
}

TURLLabel& AddHeaderLink(ui::Form& form, platform::ShellOpen& shell, const WindowHandleOf& handleOf, int x, int y,
                         const std::string& text, const std::string& url) {
    TURLLabel& link = form.Add<TURLLabel>(shell, handleOf);
    // It starts with the window's font, and so with its name.
    link.SetTransparent(true);
    link.SetCaption(text);
    link.SetURL(url);
    // The carriage return separates the two lines of the hint.
    link.SetHint(text + "\r" + url);
    link.SetLeft(x);
    link.SetTop(y);
    return link;
}

}  // namespace wizard
