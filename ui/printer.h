// The default printer as the text printer uses it: a job is begun with a
// title, measured through the device's capabilities and its font, drawn on
// page by page with text at points, and ended or aborted. ui/win32 drives
// the system's printing API; ui/headless records the pages drawn.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "ui/font.h"

namespace ui {

// A failure of the print system; the message says what failed.
class EPrinter : public base::Exception {
public:
    using base::Exception::Exception;
};

// Device measures in device pixels (GetDeviceCaps).
struct PrinterCaps {
    int DpiX = 0, DpiY = 0;                     // LOGPIXELSX, LOGPIXELSY
    int PhysicalWidth = 0, PhysicalHeight = 0;  // PHYSICALWIDTH, PHYSICALHEIGHT
    int OffsetX = 0, OffsetY = 0;               // PHYSICALOFFSETX, PHYSICALOFFSETY
};

struct PrinterTextMetrics {
    int Height = 0;           // tmHeight
    int ExternalLeading = 0;  // tmExternalLeading
};

// Where text stands relative to its point; the point is always its top.
enum class TextAnchor { Left, Center, Right };

// One document on the printer, begun (with its first page) when it is made.
// A job destroyed before EndDoc is aborted.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual PrinterCaps Caps() = 0;
    // The font of all later text: its size in points scaled to the device.
    virtual void SetFont(const Font& font) = 0;
    virtual PrinterTextMetrics TextMetrics() = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual void SetTextAnchor(TextAnchor anchor) = 0;
    virtual void PrintText(int x, int y, std::string_view text) = 0;
    // Ends the page and begins the next one.
    virtual void NewPage() = 0;
    // Ends the last page and hands the document to the spooler.
    virtual void EndDoc() = 0;
    // Throws the document away; never fails.
    virtual void Abort() = 0;
};

class Printers {
public:
    virtual ~Printers() = default;
    // Whether there is a default printer to print on.
    virtual bool HasPrinter() = 0;
    // Begins a document on the default printer. EPrinter when it cannot.
    virtual std::unique_ptr<PrintJob> BeginDoc(const std::string& title) = 0;
};

}  // namespace ui
