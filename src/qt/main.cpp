// The program. The commands without a window (--help, --version, --check,
// --compose, --submit) are run here, by the core alone: this executable links no
// Qt library, so such a run maps none and costs no relocation of them. A run with
// windows, and --print, open the window front end, a module beside the program or
// in the library folder of an installed copy (src/qt/WindowMain.cpp).
#include <dlfcn.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "batch/Headless.h"
#include "check/FormCheck.h"
#include "model/CommandLine.h"
#include "model/ProgramFolders.h"
#include "platform/Clock.h"
#include "qt/WindowModule.h"

namespace {

// Where the window module is looked for, in this order: beside the program (a
// build folder, a portable copy), then the installed library folder, found from
// the program's own folder so that any prefix works.
std::vector<std::string> WindowModulePlaces(const std::string& programFolder) {
  const std::string file = qv::qt::kWindowModuleFile;
  return {programFolder + "/" + file, programFolder + "/../" QUORVANE_MODULE_DIR "/" + file};
}

int RunWindowModule(int argc, char** argv, const std::string& name) {
  std::string firstError;
  for (const std::string& place : WindowModulePlaces(qv::RunningProgramFolder())) {
    // Kept loaded for the rest of the run; the module exports its entry alone.
    if (void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      auto entry = reinterpret_cast<qv::qt::WindowModuleEntry>(::dlsym(handle, qv::qt::kWindowModuleEntry));
      if (entry) return entry(argc, argv);
      firstError = place + " lacks " + qv::qt::kWindowModuleEntry;
      break;
    }
    const char* why = ::dlerror();
    if (firstError.empty() || ::access(place.c_str(), F_OK) == 0) firstError = why ? why : place;
  }
  std::fprintf(stderr, "%s: the windows cannot be shown: %s\n", name.c_str(), firstError.c_str());
  return 1;
}

// --compose and --submit, with the folders the window would use: an installed
// program reads the user's settings and keeps the user's Outbox, not files beside
// the executable.
int RunHeadless(const qv::CommandLine& line) {
  // Dates in the form text follow the user's locale, as in the window.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  qv::SystemClock clock;
  qv::batch::HeadlessRequest request{qv::RunningProgramFolder(), line.arguments[0], line.arguments[1],
                                     &clock};
  request.folders = qv::ChooseProgramFolders(request.programFolder);
  request.json = line.json;
  (void)qv::PrepareProgramFolders(request.folders);  // a settings file missing then is told as such
  if (line.action == qv::CommandLine::Action::Compose)
    return qv::batch::ComposeCommand(request, std::cout, std::cerr);
  return qv::batch::SubmitCommand(request, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt's own options (-platform ...) are plain arguments here; the window module
  // takes them out once QApplication has read them.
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
      return RunHeadless(early);
    case qv::CommandLine::Action::Print:
    case qv::CommandLine::Action::Run:
    case qv::CommandLine::Action::Watch:
      break;
  }
  return RunWindowModule(argc, argv, name);
}
