// A machine without any printer: what the setup prints on when it is given
// no printer of the system's.
#pragma once
#include "ui/printer.h"

namespace printing {

class NoPrinters : public ui::Printers {
public:
    bool HasPrinter() override { return false; }
    std::unique_ptr<ui::PrintJob> BeginDoc(const std::string&) override { throw ui::EPrinter("No printer found"); }
};

}  // namespace printing
