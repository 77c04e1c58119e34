// The program: wires the Qt windows, the clock and the printer to the core, runs the
// main window's Load event and then the event loop.
#include <QApplication>
#include <QtGlobal>
#include <QStringList>
#include <clocale>
#include <memory>

#include "platform/Clock.h"
#include "qt/AuthorCommands.h"
#include "qt/PrinterFactory.h"
#include "qt/QtUi.h"
#include "shell/Events.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
  // The commands for form authors and those that run a form without a window.
  const qv::qt::AuthorCommand command = qv::qt::RunAuthorCommand(argc, argv);
  if (command.exitCode) return *command.exitCode;

  // Screen readers and other assistive tools reach the windows whenever an
  // accessibility bus is there, not only once a desktop announces a screen reader.
  if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  QApplication app(argc, argv);
  // Qt sets the locale from the environment; the C library's formats (dates) follow it.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setQuitOnLastWindowClosed(false);  // the program ends through ExitProgram

  qv::Program program;
  program.programFolder = QCoreApplication::applicationDirPath().toStdString();
  // The command line as one text, as Windows hands it over: arguments joined by blanks.
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  program.commandLine = args.join(QLatin1Char(' ')).toStdString();

  qv::SystemClock clock;
  program.clock = &clock;
  std::unique_ptr<qv::Printer> printer = qv::qt::MakeSystemPrinter();
  program.printer = printer.get();

  qv::qt::QtUi ui;
  ui.Attach(program);
  ui.Run([&] { qv::OnMainLoad(program); });
  if (program.ended) return 0;
  return app.exec();
}
