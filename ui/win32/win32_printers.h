// The default printer through the system's printing API: its name from
// GetDefaultPrinterA, a printer device context from CreateDCA, and
// StartDocA / StartPage / EndPage / EndDoc / AbortDoc around the text drawn.
// This header needs no Windows headers.
#pragma once
#include <memory>

#include "ui/printer.h"

namespace ui::win32 {

std::unique_ptr<Printers> MakePrinters();

}  // namespace ui::win32
