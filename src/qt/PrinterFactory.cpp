#include "qt/PrinterFactory.h"

#include "qt/QtPrinter.h"

namespace qv::qt {

std::unique_ptr<Printer> MakeSystemPrinter() { return std::make_unique<QtPrinter>(); }

}  // namespace qv::qt
