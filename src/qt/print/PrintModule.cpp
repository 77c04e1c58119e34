// The printing module's entry: the only symbol it exports.
#include "qt/print/PrintModule.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "qt/print/QtPrinter.h"

namespace qv::qt {
namespace {

std::unique_ptr<Printer> MakePrinter() { return std::make_unique<QtPrinter>(); }

PrinterChoice ChoosePrinter(QWidget* parent) {
  PrinterChoice choice;
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    choice.outcome = PrinterChoice::Outcome::Failed;
    choice.error = "No printers are installed";
    return choice;
  }
  QPrinter printer;
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Print"));
  if (dialog.exec() != QDialog::Accepted) {
    choice.outcome = PrinterChoice::Outcome::Cancelled;
    return choice;
  }
  choice.outcome = PrinterChoice::Outcome::Chosen;
  choice.printerName = printer.printerName().toStdString();
  // "Print to file" has no printer name: hand on the file instead.
  if (choice.printerName.empty()) choice.printerName = printer.outputFileName().toStdString();
  return choice;
}

}  // namespace
}  // namespace qv::qt

extern "C" __attribute__((visibility("default"))) const qv::qt::PrintModule* quorvane_print_module() {
  static const qv::qt::PrintModule module{&qv::qt::MakePrinter, &qv::qt::ChoosePrinter};
  return &module;
}
