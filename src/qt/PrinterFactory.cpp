#include "qt/PrinterFactory.h"

namespace qv::qt {

// The Qt line printer (QtPrinter) is being written separately; until it is in,
// printing reports that there is no printer to the core.
std::unique_ptr<Printer> MakeSystemPrinter() { return nullptr; }

}  // namespace qv::qt
