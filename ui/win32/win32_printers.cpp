/*
 * Prints through GDI on the default printer. BeginDoc finds the printer's name, opens a device
 * context, starts the document and its first page, and returns a job that owns the context. The
 * caller then sets fonts, measures and prints text in the printer's device units, and calls
 * NewPage between pages. EndDoc hands the document over; Abort, or destroying an unfinished job,
 * cancels it. Failures reach the caller as EPrinter.
 */
#include "ui/win32/win32_printers.h"

#include "platform/win32/system_library.h"
#include "ui/win32/gdi.h"
#include "ui/win32/windows_ui.h"

namespace ui::win32 {

namespace {

// The code is a parameter so that a caller can save it before a clean-up that may change the last
// error, as BeginDoc does.
[[noreturn]] void Fail(const std::string& what, DWORD code) { throw EPrinter(what + ": " + ErrorText(code)); }

using GetDefaultPrinterRoutine = BOOL(WINAPI*)(LPSTR, LPDWORD);

// GetDefaultPrinterA of winspool.drv, which is not one of the libraries
// Windows always takes from its own folder: it is loaded from the system
// folder on first use and kept for the life of the process.
GetDefaultPrinterRoutine GetDefaultPrinterOfSpooler() {
    // The lookup runs once and its result is kept even when it is null, so a failed load is not
    // tried again.
    static const GetDefaultPrinterRoutine routine = [] {
        HMODULE spooler = platform::win32::LoadSystemLibrary("winspool.drv");
        return spooler ? reinterpret_cast<GetDefaultPrinterRoutine>(
                             reinterpret_cast<void*>(GetProcAddress(spooler, "GetDefaultPrinterA")))
                       : nullptr;
    }();
    return routine;
}

// The default printer's name; empty when there is none (or no spooler).
std::string DefaultPrinterName() {
    GetDefaultPrinterRoutine getDefaultPrinter = GetDefaultPrinterOfSpooler();
    if (!getDefaultPrinter) return {};
    DWORD size = 0;
    // Called without a buffer, it fails on purpose and stores the size needed, the closing zero
    // included: a name of 6 characters needs 7. With no default printer the size stays 0.
    getDefaultPrinter(nullptr, &size);
    if (size == 0) return {};
    std::string name(size, '\0');
    // This can still fail, for instance when the default printer changed between the two calls;
    // that counts as having none.
    if (!getDefaultPrinter(name.data(), &size)) return {};
    // Cuts the string at the closing zero, so that 7 bytes become the 6 of the name.
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    return name;
}

// One document on one printer. done_ tells whether the job has been ended or aborted, and so
// whether the destructor still has to cancel it.
class Win32PrintJob : public PrintJob {
public:
    Win32PrintJob(HDC dc, std::string printer) : dc_(dc), printer_(std::move(printer)) {}
    ~Win32PrintJob() override {
        // The order matters: the document is cancelled while the context exists, and the first
        // font goes back before the context is deleted and before font_, destroyed after this
        // body, deletes the one in use.
        if (!done_) AbortDoc(dc_);
        if (oldFont_) SelectObject(dc_, oldFont_);
        DeleteDC(dc_);
    }
    Win32PrintJob(const Win32PrintJob&) = delete;
    Win32PrintJob& operator=(const Win32PrintJob&) = delete;

    PrinterCaps Caps() override {
        // The width and height are those of the whole sheet; the offsets tell where its printable
        // area begins.
        return {GetDeviceCaps(dc_, LOGPIXELSX),      GetDeviceCaps(dc_, LOGPIXELSY),
                GetDeviceCaps(dc_, PHYSICALWIDTH),   GetDeviceCaps(dc_, PHYSICALHEIGHT),
                GetDeviceCaps(dc_, PHYSICALOFFSETX), GetDeviceCaps(dc_, PHYSICALOFFSETY)};
    }

    // The font's points at the printer's own resolution.
    void SetFont(const Font& font) override {
        // A negative height asks for the size of the characters without the internal leading: 12
        // points at 600 dots per inch give -100.
        int height = -MulDiv(font.Size, GetDeviceCaps(dc_, LOGPIXELSY), 72);
        UniqueFont made(CreateFontA(height, 0, 0, 0, font.Has(fsBold) ? FW_BOLD : FW_NORMAL, font.Has(fsItalic),
                                    font.Has(fsUnderline), font.Has(fsStrikeOut), DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                    font.Name.c_str()));
        if (!made) Fail("Cannot make the font " + font.Name + " for the printer " + printer_, GetLastError());
        HGDIOBJ old = SelectObject(dc_, made.get());
        // Only the first font replaced is the context's own; later ones are earlier values of
        // font_ and must not be put back at the end.
        if (!oldFont_) oldFont_ = old;
        // Deletes the previous font, which is possible only now that the new one is selected in
        // its place.
        font_ = std::move(made);
        // System colours are the screen's; on paper the text is black.
        SetTextColor(dc_, IsSystemColor(font.Color) ? RGB(0, 0, 0) : COLORREF(font.Color));
        SetBkMode(dc_, TRANSPARENT);
    }

    PrinterTextMetrics TextMetrics() override {
        TEXTMETRICA metrics{};
        // Measures the font now selected, so SetFont has to come first, as it does for TextWidth.
        if (!GetTextMetricsA(dc_, &metrics)) Fail("Cannot measure the font of the printer " + printer_, GetLastError());
        return {int(metrics.tmHeight), int(metrics.tmExternalLeading)};
    }

    int TextWidth(std::string_view text) override {
        SIZE size{};
        if (!GetTextExtentPoint32A(dc_, text.data(), int(text.size()), &size))
            Fail("Cannot measure text on the printer " + printer_, GetLastError());
        return int(size.cx);
    }

    void SetTextAnchor(TextAnchor anchor) override {
        UINT align = anchor == TextAnchor::Center ? TA_CENTER : anchor == TextAnchor::Right ? TA_RIGHT : TA_LEFT;
        // Decides what the x given to PrintText means: the left edge, the middle or the right edge
        // of the text. The y is always its top.
        SetTextAlign(dc_, align | TA_TOP);
    }

    void PrintText(int x, int y, std::string_view text) override {
        if (!TextOutA(dc_, x, y, text.data(), int(text.size())))
            Fail("Cannot print on the printer " + printer_, GetLastError());
    }

    void NewPage() override {
        // If this throws, done_ is still false, so destroying the job cancels the document.
        if (EndPage(dc_) <= 0) Fail("Cannot end a page on the printer " + printer_, GetLastError());
        if (StartPage(dc_) <= 0) Fail("Cannot begin a page on the printer " + printer_, GetLastError());
    }

    void EndDoc() override {
        if (EndPage(dc_) <= 0) Fail("Cannot end a page on the printer " + printer_, GetLastError());
        // Set before the call, so that the destructor does not abort a document whose ending has
        // been tried. A failed EndPage above leaves it unset, and the job is then cancelled.
        done_ = true;
        if (::EndDoc(dc_) <= 0) Fail("The printer " + printer_ + " did not take the document", GetLastError());
    }

    void Abort() override {
        // Makes a second Abort, or one after EndDoc, do nothing.
        if (done_) return;
        done_ = true;
        // Wine reports a failure here although the job is cancelled.
        AbortDoc(dc_);
    }

private:
    HDC dc_;
    std::string printer_;
    UniqueFont font_;
    HGDIOBJ oldFont_ = nullptr;
    bool done_ = false;
};

class Win32Printers : public Printers {
public:
    bool HasPrinter() override { return !DefaultPrinterName().empty(); }

    std::unique_ptr<PrintJob> BeginDoc(const std::string& title) override {
        // Asked anew for each document, so a change of the default printer takes effect with the
        // next one.
        std::string name = DefaultPrinterName();
        if (name.empty()) throw EPrinter("No printer found");
        HDC dc = CreateDCA("WINSPOOL", name.c_str(), nullptr, nullptr);
        if (!dc) Fail("Cannot open the printer " + name, GetLastError());
        // From here the job owns dc, and every throw below releases it.
        auto job = std::make_unique<Win32PrintJob>(dc, name);
        DOCINFOA info{};
        info.cbSize = sizeof info;
        info.lpszDocName = title.c_str();
        if (StartDocA(dc, &info) <= 0) {
            // Saved first, because Abort calls GDI again and may replace the error.
            DWORD code = GetLastError();
            job->Abort();
            Fail("Cannot begin printing on the printer " + name, code);
        }
        // The document is open by now: leaving by this throw destroys the job, which aborts it.
        if (StartPage(dc) <= 0) Fail("Cannot begin a page on the printer " + name, GetLastError());
        return job;
    }
};

}  // namespace

std::unique_ptr<Printers> MakePrinters() { return std::make_unique<Win32Printers>(); }

}  // namespace ui::win32
