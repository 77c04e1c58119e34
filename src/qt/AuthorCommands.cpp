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
namespace {

// Dates in the form text follow the user's locale, as in the window.
void UseTheUsersLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

int RunHeadlessCommand(int argc, char** argv, const CommandLine& line) {
  SystemClock clock;
  // The window's folders: an installed program reads the user's settings and
  // keeps the user's Outbox, not files beside the executable.
  auto request = [&] {
    batch::HeadlessRequest r{QCoreApplication::applicationDirPath().toStdString(), line.arguments[0],
                             line.arguments[1], &clock};
    r.folders = ChooseProgramFolders(r.programFolder);
    r.json = line.json;
    (void)PrepareProgramFolders(r.folders);  // a settings file missing then is told as such
    return r;
  };
  if (line.action == CommandLine::Action::Print) {
    // The printer draws its pages with fonts, which needs a GUI application; the
    // offscreen platform gives one without any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseTheUsersLocale();
    std::unique_ptr<Printer> printer = MakeSystemPrinter();
    return batch::PrintCommand(request(), line.printer, *printer, std::cerr);
  }
  QCoreApplication app(argc, argv);
  UseTheUsersLocale();
  if (line.action == CommandLine::Action::Compose)
    return batch::ComposeCommand(request(), std::cout, std::cerr);
  return batch::SubmitCommand(request(), std::cerr);
}

}  // namespace qv::qt
