#include "printing/text_printer.h"

#include <cmath>
#include <ctime>

#include "base/english_dates.h"
#include "printing/header_macros.h"
#include "printing/tab_expansion.h"
#include "printing/word_wrap.h"

namespace printing {

namespace {

constexpr double UnixEpochDay = 25569;  // 1 January 1970 as a day number

int Round(double value) { return int(std::lround(value)); }

ui::TextAnchor AnchorOf(TTextAlignment alignment) {
    if (alignment == txaCenter) return ui::TextAnchor::Center;
    if (alignment == txaRightJustify) return ui::TextAnchor::Right;
    return ui::TextAnchor::Left;  // txaFull prints like txaLeftJustify
}

[[noreturn]] void RefuseLayout(const std::string& why) {
    throw base::Exception("The text cannot be printed: " + why + ".");
}

}  // namespace

PrintEnvironment PlainEnvironment(std::string applicationTitle) {
    PrintEnvironment e;
    e.ApplicationTitle = [title = std::move(applicationTitle)] { return title; };
    e.Now = [] { return UnixEpochDay + double(std::time(nullptr)) / 86400.0; };
    e.ShortDate = base::PlainDate;
    e.ShortTime = base::PlainTime;
    return e;
}

TTextPrinter::TTextPrinter(ui::Printers& printers, PrintEnvironment environment)
    : printers_(printers), environment_(std::move(environment)) {
    if (environment_.Now) FileDateTime = environment_.Now();
}

// Positions and sizes in the printer's dots; LinesPerPage counts body lines alone, without header
// and footer.
struct TTextPrinter::Layout {
    int Top = 0, Left = 0, Width = 0, LineHeight = 0, LinesPerPage = 0;
    int HeaderX = 0, FooterX = 0, BodyX = 0;
};

TTextPrinter::Layout TTextPrinter::Measure(ui::PrintJob& job) const {
    ui::PrinterCaps caps = job.Caps();
    Layout l;
    l.Top = std::max(0, Round(MarginTop * static_cast<float>(caps.DpiY)) - caps.OffsetY);
    l.Left = std::max(0, Round(MarginLeft * static_cast<float>(caps.DpiX)) - caps.OffsetX);
    l.Width = caps.PhysicalWidth - l.Left - Round(MarginRight * static_cast<float>(caps.DpiX));
    job.SetFont(Font);
    ui::PrinterTextMetrics metrics = job.TextMetrics();
    l.LineHeight = metrics.Height + metrics.ExternalLeading;
    if (LineSpacing == lsSingleAndAHalf) l.LineHeight = l.LineHeight * 3 / 2;
    if (LineSpacing == lsDoubleSpace) l.LineHeight *= 2;
    if (l.LineHeight <= 0) RefuseLayout("the printer's font has no height");
    l.LinesPerPage = (caps.PhysicalHeight - l.Top - Round(MarginBottom * static_cast<float>(caps.DpiY))) / l.LineHeight;
    if (!Header.empty()) l.LinesPerPage -= 2;
    if (!Footer.empty()) l.LinesPerPage -= 2;
    if (l.LinesPerPage <= 0) RefuseLayout("no line fits on a page between the margins, the header and the footer");
    auto positionOf = [&l](TTextAlignment alignment) {
        if (alignment == txaCenter) return l.Left + l.Width / 2;
        if (alignment == txaRightJustify) return l.Left + l.Width;
        return l.Left;
    };
    l.HeaderX = positionOf(HeaderAlign);
    l.FooterX = positionOf(FooterAlign);
    l.BodyX = positionOf(Alignment);
    return l;
}

void TTextPrinter::StopIfAborted() const {
    if (Aborted) throw base::EAbort();
}

std::vector<std::string> TTextPrinter::LayOut(ui::PrintJob& job, const std::vector<std::string>& lines, int width) {
    std::vector<std::string> working;
    working.reserve(lines.size());
    for (const std::string& line : lines) {
        working.push_back(ExpandTabs(line, TabSize));
        StopIfAborted();
    }
    if (!WordWrap) return working;
    std::vector<std::string> output;
    TextWidth measure = [&job](std::string_view text) { return job.TextWidth(text); };
    for (const std::string& line : working) {
        // This leaves the loop only; StopIfAborted below then throws, so a half-wrapped text is
        // not returned.
        if (Aborted) break;
        WrapLine(line, width, measure, output);
    }
    StopIfAborted();
    return output;
}

void TTextPrinter::PrintPages(ui::PrintJob& job, const Layout& l, const std::vector<std::string>& output,
                              const std::string& documentName) {
    int pages = int(output.size() / size_t(l.LinesPerPage) + (output.size() % size_t(l.LinesPerPage) ? 1 : 0));
    if (OnConfirm) {
        OnConfirm(*this, Aborted, pages);
        StopIfAborted();
    }
    double now = environment_.Now ? environment_.Now() : 0;
    MacroValues values;
    if (environment_.ShortDate)
        values.Date = environment_.ShortDate(now), values.FileDate = environment_.ShortDate(FileDateTime);
    if (environment_.ShortTime)
        values.Time = environment_.ShortTime(now), values.FileTime = environment_.ShortTime(FileDateTime);
    values.DocumentName = documentName;
    values.Pages = std::to_string(pages);
    std::string header = ExpandMacros(Header, values), footer = ExpandMacros(Footer, values);

    size_t i = 0;
    int page = 0;
    while (i < output.size() && !Aborted) {
        int y = l.Top;
        ++page;
        if (!header.empty()) {
            job.SetTextAnchor(AnchorOf(HeaderAlign));
            job.PrintText(l.HeaderX, y, InsertPageNumber(header, page));
            y += 2 * l.LineHeight;
        }
        if (!footer.empty()) {
            job.SetTextAnchor(AnchorOf(FooterAlign));
            job.PrintText(l.FooterX, y + (l.LinesPerPage + 1) * l.LineHeight, InsertPageNumber(footer, page));
        }
        job.SetTextAnchor(AnchorOf(Alignment));
        for (int n = 0; n < l.LinesPerPage && i < output.size(); ++n, ++i) {
            job.PrintText(l.BodyX, y, output[i]);
            y += l.LineHeight;
        }
        if (i < output.size()) job.NewPage();
    }
}

void TTextPrinter::Print(const std::vector<std::string>& lines, const std::string& documentName) {
    if (!printers_.HasPrinter()) throw ui::EPrinter(NoPrinterFound);
    if (lines.empty()) throw base::Exception(CannotPrintEmptyText);
    if (TabSize == 0) RefuseLayout("the tab size is 0");
    Aborted = false;
    std::string title =
        (environment_.ApplicationTitle ? environment_.ApplicationTitle() : std::string()) + " - " + documentName;
    std::unique_ptr<ui::PrintJob> job = printers_.BeginDoc(title);
    try {
        Layout layout = Measure(*job);
        std::vector<std::string> output = LayOut(*job, lines, layout.Width);
        PrintPages(*job, layout, output, documentName);
        StopIfAborted();
        job->EndDoc();
    } catch (...) {
        job->Abort();
        throw;
    }
}

}  // namespace printing
