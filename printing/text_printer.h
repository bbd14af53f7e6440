// TTextPrinter: prints a list of text lines on the default printer as one
// job. Tabs are expanded, long lines wrapped at word boundaries to the width
// between the margins, the result cut into pages, and every page given an
// optional header and footer line with macros (header_macros.h). The whole
// text is laid out before the first page is drawn, so the page count is
// known to OnConfirm and to %N.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/font.h"
#include "ui/printer.h"

namespace printing {

enum TTextAlignment { txaLeftJustify, txaCenter, txaRightJustify, txaFull };
enum TLineSpacing { lsSingleSpace, lsSingleAndAHalf, lsDoubleSpace };

class TTextPrinter;
using TConfirmPrintEvent = std::function<void(TTextPrinter& sender, bool& abort, int pages)>;

// What the printer takes from the system besides the printer itself.
struct PrintEnvironment {
    std::function<std::string()> ApplicationTitle;
    std::function<double()> Now;  // days since 30 December 1899, with the time as fraction
    std::function<std::string(double)> ShortDate;
    std::function<std::string(double)> ShortTime;  // hours and minutes
};

// The environment of a program without a system to ask: UTC now, dates as
// YYYY-MM-DD, times as HH:MM.
PrintEnvironment PlainEnvironment(std::string applicationTitle);

// The messages of the two refusals before a job begins.
inline constexpr const char* NoPrinterFound = "No printer found";
inline constexpr const char* CannotPrintEmptyText = "Cannot print empty text";

class TTextPrinter {
public:
    TTextPrinter(ui::Printers& printers, PrintEnvironment environment);

    // Prints `lines` as one job titled with the application's title, " - "
    // and `documentName`. Raises ui::EPrinter "No printer found" without a
    // default printer, base::Exception "Cannot print empty text" for no
    // lines, and an error naming the problem for a layout no page can hold
    // (a tab size of 0, no body line between the margins); none of these
    // begins a job that prints anything. Any error after the document was
    // begun aborts the job and is passed on; OnConfirm's cancel aborts it
    // with base::EAbort.
    void Print(const std::vector<std::string>& lines, const std::string& documentName);

    bool Aborted = false;
    TTextAlignment Alignment = txaLeftJustify;
    double FileDateTime = 0;  // the moment %FD and %FT print; set when made
    ui::Font Font;
    std::string Header, Footer;
    TTextAlignment HeaderAlign = txaCenter, FooterAlign = txaCenter;
    TLineSpacing LineSpacing = lsSingleSpace;
    float MarginLeft = 1.0f, MarginTop = 1.0f, MarginRight = 1.0f, MarginBottom = 1.0f;
    uint8_t TabSize = 8;
    bool WordWrap = true;
    TConfirmPrintEvent OnConfirm;

private:
    struct Layout;
    Layout Measure(ui::PrintJob& job) const;
    std::vector<std::string> LayOut(ui::PrintJob& job, const std::vector<std::string>& lines, int width);
    void PrintPages(ui::PrintJob& job, const Layout& layout, const std::vector<std::string>& output,
                    const std::string& documentName);
    void StopIfAborted() const;

    ui::Printers& printers_;
    PrintEnvironment environment_;
};

}  // namespace printing
