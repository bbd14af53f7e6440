// An InstallationUi without windows: prompts are answered from a script, and
// everything shown is recorded, for tests and `vpack try`.
#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ui.h"

namespace engine {

class ScriptedAnswerer : public InstallationUi {
public:
    struct Box {
        bool IsPrompt = false;  // a Yes/No prompt; else the final error message
        std::string Title;
        std::string Text;
        bool Answer = false;  // for prompts: true for Yes
    };

    // A row as it was when the installation removed it (or is now).
    struct Row {
        std::string FirstCaption;
        std::string Caption;
        size_t CaptionChanges = 0;
        int64_t Maximum = 0;
        int64_t Position = 0;
    };

    // Answers given to prompts in order; when the script runs out, every
    // further prompt gets `DefaultAnswer`.
    std::deque<bool> Answers;
    bool DefaultAnswer = false;

    ScriptedAnswerer();
    ~ScriptedAnswerer() override;

    bool AskYesNo(const std::string& title, const std::string& text) override;
    void ShowError(const std::string& title, const std::string& text) override;
    ProgressRow& AddStageRow(const std::string& caption) override;
    void RemoveStageRows() override;
    void Repaint() override { ++Repaints; }

    std::vector<Box> Shown;
    // Every row ever added, in order, including removed ones.
    std::vector<Row> Rows() const;
    size_t VisibleRows() const { return live_.size(); }
    size_t Repaints = 0;

private:
    class RecordedRow;
    std::vector<Row> removed_;
    std::vector<std::unique_ptr<RecordedRow>> live_;
};

}  // namespace engine
