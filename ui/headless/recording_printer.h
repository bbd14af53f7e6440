// A printer in memory: every job and the text drawn on each of its pages,
// for tests of what is printed. Text is measured with a fixed width per
// character; any operation can be made to fail.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/printer.h"

namespace ui::headless {

struct DrawnText {
    int X = 0, Y = 0;
    TextAnchor Anchor = TextAnchor::Left;
    std::string Text;
    friend bool operator==(const DrawnText&, const DrawnText&) = default;
};

struct RecordedJob {
    std::string Title;
    ui::Font Font;
    std::vector<std::vector<DrawnText>> Pages;
    bool Ended = false;
    bool Aborted = false;
};

class RecordingPrinter : public Printers {
public:
    bool HasPrinter() override { return present_; }
    std::unique_ptr<PrintJob> BeginDoc(const std::string& title) override;

    void SetPresent(bool present) { present_ = present; }
    // 300 dpi on A4 paper without offsets unless told otherwise.
    PrinterCaps Caps{300, 300, 2479, 3508, 0, 0};
    PrinterTextMetrics Metrics{50, 0};
    int CharWidth = 20;  // every character's width
    // Called with each operation's name ("BeginDoc", "PrintText", "NewPage",
    // "EndDoc" ...) before it is done; it may throw to make it fail.
    std::function<void(const std::string& operation)> Fault;

    const std::vector<RecordedJob>& Jobs() const { return jobs_; }

private:
    friend class RecordingJob;
    void Step(const std::string& operation) {
        if (Fault) Fault(operation);
    }

    bool present_ = true;
    std::vector<RecordedJob> jobs_;
};

}  // namespace ui::headless
