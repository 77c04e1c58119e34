// The program: wires the Qt windows, the clock and the printer to the core, runs the
// main window's Load event and then the event loop.
#include <QApplication>
#include <QtGlobal>
#include <QStringList>
#include <clocale>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "check/FormCheck.h"
#include "events/Events.h"
#include "model/CommandLine.h"
#include "model/Program.h"
#include "platform/Clock.h"
#include "qt/AuthorCommands.h"
#include "qt/FormWatcher.h"
#include "qt/PrinterFactory.h"
#include "qt/ProgramStyle.h"
#include "qt/QtFrontEnd.h"
#include "qt/RequiredState.h"

namespace {

std::vector<std::string> ArgumentsAfterProgram(const QStringList& args) {
  std::vector<std::string> list;
  for (qsizetype i = 1; i < args.size(); ++i) list.push_back(args[i].toStdString());
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  // --help, --version and a refused option are answered before any window system
  // is needed. Qt's own options (-platform ...) are plain arguments here; they
  // are taken out below, once QApplication has read them.
  {
    const std::vector<std::string> raw(argv + (argc > 0 ? 1 : 0), argv + argc);
    const qv::CommandLine early = qv::ParseCommandLine(raw);
    const std::string name = argc > 0 ? std::string(argv[0]) : std::string("quorvane");
    switch (early.action) {
      case qv::CommandLine::Action::Help:
        std::fputs(qv::UsageText(name).c_str(), stdout);
        return 0;
      case qv::CommandLine::Action::Version:
        std::fputs(qv::VersionText().c_str(), stdout);
        return 0;
      case qv::CommandLine::Action::Error:
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", name.c_str(),
                     early.error.c_str(), name.c_str());
        return qv::kUsageExitCode;
      case qv::CommandLine::Action::Check:
        return qv::check::RunCheck(early.arguments, std::cout, qv::RunningProgramFolder());
      case qv::CommandLine::Action::Compose:
      case qv::CommandLine::Action::Submit:
      case qv::CommandLine::Action::Print:
        return qv::qt::RunHeadlessCommand(argc, argv, early);
      case qv::CommandLine::Action::Run:
      case qv::CommandLine::Action::Watch:
        break;
    }
  }

  // Screen readers and other assistive tools reach the windows whenever an
  // accessibility bus is there, not only once a desktop announces a screen reader.
  if (qEnvironmentVariableIsEmpty("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  QApplication app(argc, argv);
  // Qt sets the locale from the environment; the C library's formats (dates) follow it.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  // The desktop entry's id: a Wayland shell finds the program's name and icon by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));
  QApplication::setQuitOnLastWindowClosed(false);  // the program ends through ExitProgram
  qv::qt::UseProgramStyle();
  qv::qt::AnnounceRequiredFields(&app);

  qv::Program program;
  program.programFolder = QCoreApplication::applicationDirPath().toStdString();
  program.folders = qv::ChooseProgramFolders(program.programFolder);
  // A failure here leaves no settings file, which start-up reports as such.
  (void)qv::PrepareProgramFolders(program.folders);
  // The form script as one text, as Windows hands it over: arguments joined by blanks.
  const qv::CommandLine line = qv::ParseCommandLine(ArgumentsAfterProgram(QCoreApplication::arguments()));
  program.commandLine = line.formScript;
  program.startDataFile = line.dataFile;

  qv::SystemClock clock;
  program.clock = &clock;
  std::unique_ptr<qv::Printer> printer = qv::qt::MakeSystemPrinter();
  program.printer = printer.get();

  qv::qt::QtFrontEnd ui;
  ui.Attach(program);
  ui.Run([&] { qv::OnMainLoad(program); });
  if (program.ended) return program.exitCode;
  // An author's form follows its file on disk.
  std::unique_ptr<qv::qt::FormWatcher> watcher;
  if (line.action == qv::CommandLine::Action::Watch)
    watcher = std::make_unique<qv::qt::FormWatcher>(ui, QString::fromStdString(line.formScript));
  return app.exec();
}
