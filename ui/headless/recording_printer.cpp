/*
 * Records print jobs in memory instead of sending them to a device. Starting a document appends a
 * record and hands out a job that writes into it through the printer. Most operations first pass
 * through the printer's fault hook, so one that throws there leaves the record as it was.
 */
#include "ui/headless/recording_printer.h"

namespace ui::headless {

class RecordingJob : public PrintJob {
public:
    RecordingJob(RecordingPrinter& printer, size_t index) : printer_(printer), index_(index) {}
    // A job dropped before EndDoc succeeded, for instance while an exception unwinds, counts as
    // aborted.
    ~RecordingJob() override {
        if (!Job().Ended) Job().Aborted = true;
    }

    PrinterCaps Caps() override {
        printer_.Step("Caps");
        return printer_.Caps;
    }
    void SetFont(const Font& font) override {
        printer_.Step("SetFont");
        Job().Font = font;
    }
    PrinterTextMetrics TextMetrics() override {
        printer_.Step("TextMetrics");
        return printer_.Metrics;
    }
    int TextWidth(std::string_view text) override {
        printer_.Step("TextWidth");
        return int(text.size()) * printer_.CharWidth;
    }
    void SetTextAnchor(TextAnchor anchor) override {
        printer_.Step("SetTextAnchor");
        anchor_ = anchor;
    }
    void PrintText(int x, int y, std::string_view text) override {
        printer_.Step("PrintText");
        // The anchor set last applies to each text until it is changed.
        Job().Pages.back().push_back({x, y, anchor_, std::string(text)});
    }
    void NewPage() override {
        printer_.Step("NewPage");
        Job().Pages.emplace_back();
    }
    void EndDoc() override {
        printer_.Step("EndDoc");
        Job().Ended = true;
    }
    void Abort() override { Job().Aborted = true; }

private:
    // Looked up by index each time, because a later BeginDoc can grow the vector and move its
    // records.
    RecordedJob& Job() { return printer_.jobs_[index_]; }

    RecordingPrinter& printer_;
    size_t index_;
    TextAnchor anchor_ = TextAnchor::Left;
};

std::unique_ptr<PrintJob> RecordingPrinter::BeginDoc(const std::string& title) {
    Step("BeginDoc");
    // The inner braces give the job one empty page, so text can be printed before the first
    // NewPage.
    jobs_.push_back({title, {}, {{}}, false, false});
    return std::make_unique<RecordingJob>(*this, jobs_.size() - 1);
}

}  // namespace ui::headless
