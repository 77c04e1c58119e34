#pragma once
// What the printing module hands the program. Printing needs Qt PrintSupport and
// CUPS, which bring a score of libraries (GnuTLS, Kerberos, Avahi, ...) that
// showing a form never uses, so they live in a module of their own
// (libquorvane_print.so) that the program opens when printing first needs it.
// Program and module are built together from one source tree, so C++ types
// cross between them as they are.
#include <memory>

#include "platform/Printer.h"
#include "platform/Ui.h"

class QWidget;

namespace qv::qt {

struct PrintModule {
  // The system's printers: CUPS queues by name, or a PDF file for a name that is a path.
  std::unique_ptr<Printer> (*makePrinter)();
  // The print dialog over `parent`; Failed when no printer is installed.
  PrinterChoice (*choosePrinter)(QWidget* parent);
};

// The module's one exported symbol: a function returning its PrintModule.
inline constexpr const char* kPrintModuleEntry = "quorvane_print_module";
using PrintModuleEntry = const PrintModule* (*)();

}  // namespace qv::qt
