// The printing module's entry: the only symbol it exports.
#include "qt/print/PrintModule.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "qt/print/JobSettings.h"
#include "qt/print/QtPrinter.h"

namespace qv::qt {
namespace {

// The choices of the last print dialog the user confirmed. The program prints
// right after the dialog, on the printer chosen there; they also fill the next
// dialog, so a second printout starts from the first one's choices.
std::optional<JobSettings>& LastChoice() {
  static std::optional<JobSettings> choice;
  return choice;
}

// The system printer with the dialog's choices for the printer they were made for.
class DialogPrinter : public QtPrinter {
 public:
  PrintResult BeginDocument(const std::string& printerName) override {
    const std::optional<JobSettings>& last = LastChoice();
    SetJobSettings(last && last->printer == QString::fromStdString(printerName) ? *last : JobSettings{});
    return QtPrinter::BeginDocument(printerName);
  }
};

std::unique_ptr<Printer> MakePrinter() { return std::make_unique<DialogPrinter>(); }

void Preset(QPrinter& printer, const JobSettings& last) {
  if (!last.printer.isEmpty() && !last.printer.startsWith('/')) printer.setPrinterName(last.printer);
  printer.setCopyCount(last.copies);
  printer.setCollateCopies(last.collate);
  if (last.duplex) printer.setDuplex(*last.duplex);
  if (last.pageSize) printer.setPageSize(*last.pageSize);
  if (last.color) printer.setColorMode(*last.color);
}

PrinterChoice ChoosePrinter(QWidget* parent, const std::string& title) {
  PrinterChoice choice;
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    choice.outcome = PrinterChoice::Outcome::Failed;
    choice.error = QCoreApplication::translate("Print", "No printers are installed").toStdString();
    return choice;
  }
  QPrinter printer;
  if (LastChoice()) Preset(printer, *LastChoice());
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QCoreApplication::translate("Print", "Print"));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) {
    choice.outcome = PrinterChoice::Outcome::Cancelled;
    return choice;
  }
  JobSettings settings = SettingsOf(printer);
  settings.title = QString::fromStdString(title);
  choice.outcome = PrinterChoice::Outcome::Chosen;
  // "Print to file" has no printer name: the file is handed on instead.
  choice.printerName = settings.printer.toStdString();
  LastChoice() = std::move(settings);
  return choice;
}

}  // namespace
}  // namespace qv::qt

extern "C" __attribute__((visibility("default"))) const qv::qt::PrintModule* quorvane_print_module() {
  static const qv::qt::PrintModule module{&qv::qt::MakePrinter, &qv::qt::ChoosePrinter};
  return &module;
}
