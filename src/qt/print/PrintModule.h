#pragma once
// What the printing module hands the program. Printing needs Qt PrintSupport and
// CUPS, which bring a score of libraries (GnuTLS, Kerberos, Avahi, ...) that
// showing a form never uses, so they live in a module of their own
// (libquorvane_print.so) that the program opens when printing first needs it.
// Program and module are built together from one source tree, so C++ types
// cross between them as they are.
#include <memory>
#include <string>

#include "platform/Printer.h"
#include "platform/Ui.h"

class QWidget;

namespace qv::qt {

struct PrintModule {
  // The system's printers: CUPS queues by name, or a PDF file for a name that is a path.
  std::unique_ptr<Printer> (*makePrinter)();
  // The print dialog over `parent` for the form `title`; Failed when no printer
  // is installed. The next document begun on the printer chosen is printed with
  // the dialog's choices (copies, pages, sides, paper, colour) and named `title`.
  PrinterChoice (*choosePrinter)(QWidget* parent, const std::string& title);
};

// The module's one exported symbol: a function returning its PrintModule.
inline constexpr const char* kPrintModuleEntry = "quorvane_print_module";
using PrintModuleEntry = const PrintModule* (*)();

}  // namespace qv::qt
