// The window front end's entry: wires the Qt windows, the clock and the printer
// to the core, runs the main window's Load event and then the event loop.
#include <QApplication>
#include <QStringList>
#include <QtGlobal>
#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "events/Events.h"
#include "model/CommandLine.h"
#include "model/Program.h"
#include "platform/Clock.h"
#include "platform/Language.h"
#include "qt/AuthorCommands.h"
#include "qt/FormWatcher.h"
#include "qt/PrinterFactory.h"
#include "qt/ProgramStyle.h"
#include "qt/QtFrontEnd.h"
#include "qt/RequiredState.h"
#include "qt/Translations.h"
#include "qt/WindowModule.h"

namespace {

std::vector<std::string> ArgumentsAfterProgram(const QStringList& args) {
  std::vector<std::string> list;
  for (qsizetype i = 1; i < args.size(); ++i) list.push_back(args[i].toStdString());
  return list;
}

int RunWindows(int argc, char** argv) {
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
  // Before the window models are made: their captions are the user's language.
  qv::qt::UseUserLanguage(QCoreApplication::applicationDirPath());

  qv::Program program;
  program.programFolder = QCoreApplication::applicationDirPath().toStdString();
  program.folders = qv::ChooseProgramFolders(program.programFolder);
  // A failure here leaves no settings file, which start-up reports as such.
  (void)qv::PrepareProgramFolders(program.folders);
  // The form script as one text, as Windows hands it over: arguments joined by blanks.
  // Qt's own options (-platform ...) are taken out by now.
  const qv::CommandLine line = qv::ParseCommandLine(ArgumentsAfterProgram(QCoreApplication::arguments()));
  program.commandLine = line.formScript;
  program.startDataFile = line.dataFile;
  program.languages = qv::UserLanguages();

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

}  // namespace

extern "C" __attribute__((visibility("default"))) int quorvane_window_main(int argc, char** argv) {
  static_assert(std::is_same_v<decltype(&quorvane_window_main), qv::qt::WindowModuleEntry>);
  const std::vector<std::string> raw(argv + (argc > 0 ? 1 : 0), argv + argc);
  const qv::CommandLine early = qv::ParseCommandLine(raw);
  if (early.action == qv::CommandLine::Action::Print) return qv::qt::RunPrintCommand(argc, argv, early);
  return RunWindows(argc, argv);
}
