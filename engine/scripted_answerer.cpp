/*
 * Stands in for the user: prompts take their answers from a queue, and boxes and progress rows are
 * kept for later inspection. A row is live until RemoveStageRows turns it into a plain copy, and
 * Rows joins both kinds.
 */
#include "engine/scripted_answerer.h"

#include <algorithm>

namespace engine {

class ScriptedAnswerer::RecordedRow : public ProgressRow {
public:
    explicit RecordedRow(const std::string& caption) { row_.FirstCaption = row_.Caption = caption; }

    void SetCaption(const std::string& caption) override {
        row_.Caption = caption;
        ++row_.CaptionChanges;
    }
    void SetMaximum(int64_t maximum) override { row_.Maximum = maximum; }
    void SetPosition(int64_t position) override { row_.Position = position; }
    int64_t Position() const override { return row_.Position; }

    const Row& State() const { return row_; }

private:
    Row row_;
};

ScriptedAnswerer::ScriptedAnswerer() = default;
// Defined here because destroying `live_` needs the complete RecordedRow, which the header only
// declares.
ScriptedAnswerer::~ScriptedAnswerer() = default;

bool ScriptedAnswerer::AskYesNo(const std::string& title, const std::string& text) {
    bool answer = DefaultAnswer;
    if (!Answers.empty()) {
        answer = Answers.front();
        Answers.pop_front();
    }
    // The answer actually given is recorded, whether scripted or default.
    Shown.push_back({true, title, text, answer});
    return answer;
}

void ScriptedAnswerer::ShowError(const std::string& title, const std::string& text) {
    Shown.push_back({false, title, text, false});
}

ProgressRow& ScriptedAnswerer::AddStageRow(const std::string& caption) {
    live_.push_back(std::make_unique<RecordedRow>(caption));
    // Each row has its own allocation, so this reference survives growth of `live_`, but not
    // RemoveStageRows.
    return *live_.back();
}

void ScriptedAnswerer::RemoveStageRows() {
    // Removed last first, recorded in the order they were added.
    std::vector<Row> rows;
    while (!live_.empty()) {
        // The state is copied first, as pop_back destroys the row.
        rows.push_back(live_.back()->State());
        live_.pop_back();
    }
    std::reverse(rows.begin(), rows.end());
    removed_.insert(removed_.end(), rows.begin(), rows.end());
}

std::vector<ScriptedAnswerer::Row> ScriptedAnswerer::Rows() const {
    // Removal always empties `live_`, so removed rows are older than live ones and come first.
    std::vector<Row> rows = removed_;
    for (const auto& row : live_) rows.push_back(row->State());
    return rows;
}

}  // namespace engine
