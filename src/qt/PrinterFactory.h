#pragma once
// The printer port the program prints through.
#include <memory>

#include "platform/Printer.h"

namespace qv::qt {

// The system's printers through Qt; null while the program has no printer of its own.
std::unique_ptr<Printer> MakeSystemPrinter();

}  // namespace qv::qt
