#include "qt/AuthorCommands.h"

#include <QApplication>
#include <QCoreApplication>
#include <clocale>
#include <iostream>
#include <memory>

#include "batch/Headless.h"
#include "model/ProgramFolders.h"
#include "platform/Clock.h"
#include "qt/PrinterFactory.h"

namespace qv::qt {

int RunPrintCommand(int argc, char** argv, const CommandLine& line) {
  // The printer draws its pages with fonts, which needs a GUI application; the
  // offscreen platform gives one without any display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Dates in the form text follow the user's locale, as in the window.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  SystemClock clock;
  // The window's folders: an installed program reads the user's settings and
  // keeps the user's Outbox, not files beside the executable.
  batch::HeadlessRequest request{QCoreApplication::applicationDirPath().toStdString(), line.arguments[0],
                                 line.arguments[1], &clock};
  request.folders = ChooseProgramFolders(request.programFolder);
  (void)PrepareProgramFolders(request.folders);  // a settings file missing then is told as such
  std::unique_ptr<Printer> printer = MakeSystemPrinter();
  return batch::PrintCommand(request, line.printer, *printer, std::cerr);
}

}  // namespace qv::qt
