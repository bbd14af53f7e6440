/*
 * Passes questions and errors on to the wrapped prompts, noting each before it is shown, so a run
 * that ends while one is open has already logged it.
 */
#include "startup/noted_prompts.h"

namespace startup {

bool NotedPrompts::AskYesNo(const std::string& title, const std::string& text) {
    log_.Note("question: " + text);
    bool yes = shown_.AskYesNo(title, text);
    log_.Note(yes ? "answer: Yes" : "answer: No");
    return yes;
}

void NotedPrompts::ShowError(const std::string& title, const std::string& text) {
    log_.Note("error shown: " + text);
    shown_.ShowError(title, text);
}

}  // namespace startup
