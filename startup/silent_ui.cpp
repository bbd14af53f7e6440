/*
 * Answers an unattended installation's questions and errors with log lines instead of boxes.
 */
#include "startup/silent_ui.h"

namespace startup {

namespace {

// A message's paragraphs on one line of the log.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

bool SilentInstallationUi::AskYesNo(const std::string&, const std::string& text) {
    if (note_) note_("question: " + OneLine(text) + " -> No (silent installation)");
    return false;
}

void SilentInstallationUi::ShowError(const std::string&, const std::string& text) {
    if (note_) note_("error: " + OneLine(text));
}

// A deque does not move its elements as it grows at the end, so rows handed out earlier stay
// valid.
engine::ProgressRow& SilentInstallationUi::AddStageRow(const std::string&) { return rows_.emplace_back(); }

}  // namespace startup
