// What the installation shows, as the engine sees it: the error prompt, the
// final error message, and progress rows. The wizard implements these with
// real windows; ScriptedAnswerer answers from a script.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A caption above a gauge. Positions outside 0..maximum show as the nearer end.
class ProgressRow {
public:
    virtual ~ProgressRow() = default;
    // Shown soon: a window shows changes at a pace a person can follow, and
    // always the row's last state.
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetMaximum(int64_t maximum) = 0;
    virtual void SetPosition(int64_t position) = 0;
    virtual int64_t Position() const = 0;

    void Advance(int64_t count) { SetPosition(Position() + count); }
};

class InstallationUi {
public:
    virtual ~InstallationUi() = default;
    // A modal message box with the error icon and the buttons Yes and No;
    // true for Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
    // A modal message box with the error icon and an OK button.
    virtual void ShowError(const std::string& title, const std::string& text) = 0;
    // A new row below the previous one; it lives until RemoveStageRows.
    virtual ProgressRow& AddStageRow(const std::string& caption) = 0;
    // Removes every row, the last one first.
    virtual void RemoveStageRows() = 0;
    // Lets the main window, and the background window when it is shown,
    // paint what changed; called after each item. A window may let calls
    // pass without painting when the last paint was a moment ago.
    virtual void Repaint() = 0;
};

}  // namespace engine
