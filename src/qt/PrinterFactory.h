#pragma once
// The printer port the program prints through, and the print dialog. Both live in
// the printing module, which is opened the first time a job begins or the dialog
// is asked for: until then the program carries none of the printing libraries.
#include <memory>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/Ui.h"

class QWidget;

namespace qv::qt {

struct PrintModule;

// Where the module is looked for, in this order: beside the program (a build
// folder, or a portable copy), then the library folder of an installed copy,
// found from the program's own folder so that any prefix works.
std::vector<std::string> PrintModulePlaces(const std::string& programFolder);

// The first of the places that loads; null with the reason, which holds the
// loader's own words for the first of them that exists (or the first place when
// none does), in `error`. A module once loaded stays loaded.
const PrintModule* LoadPrintModule(const std::vector<std::string>& places, std::string& error);

// The system's printers. The module is opened when the first document begins;
// when it cannot be, that document fails with the reason, and the next one tries again.
std::unique_ptr<Printer> MakeSystemPrinter(std::vector<std::string> places);
// The same, looking in the places of the running program.
std::unique_ptr<Printer> MakeSystemPrinter();

// The print dialog over `parent` for the form `title`, from the module in `places`.
PrinterChoice ChooseSystemPrinter(QWidget* parent, const std::vector<std::string>& places,
                                  const std::string& title);

}  // namespace qv::qt
