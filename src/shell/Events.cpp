#include "shell/Events.h"

#include <functional>
#include <map>

#include "exchange/Exchange.h"
#include "lifecycle/Lifecycle.h"
#include "output/Output.h"
#include "pages/Pages.h"
#include "shell/About.h"
#include "shell/EditCommands.h"
#include "shell/MainRoutines.h"
#include "shell/Prefs.h"
#include "shell/StatusLine.h"
#include "shell/StickyLayout.h"

namespace qv {

namespace {

void SubmitCommand(Program& program) {
  SubmitFromMenu(program);
  if (!program.ended) ShowOutcome(program);
}

}  // namespace

void OnMainLoad(Program& program) {
  StartUp(program);
  // A data file named on the command line is imported as Import Data would:
  // into the fresh default form start-up has just shown.
  if (!program.ended && !program.startDataFile.empty()) {
    program.DataFileName = program.startDataFile;
    ReadDataFile(program);
  }
  if (!program.ended) UpdateStatusBar(program);
}

void OnMainClick(Program& program, std::string_view controlName) {
  static const std::map<std::string_view, std::function<void(Program&)>> commands = {
      {"btnNext", NextPage},
      {"btnBack", PreviousPage},
      {"btnExit", ExitCommand},
      {"mnuNew", FreshFormCommand},
      {"mnuOpen2", OpenForm},
      {"mnuOpen", ImportData},
      {"mnuSaveAs", ExportData},
      {"mnuRecover", RecoverEntries},
      {"mnuPreferences", ShowPreferences},
      {"mnuPrint", PrintFormText},
      {"mnuSubmit", SubmitCommand},
      {"mnuSendOutbox", SendOutbox},
      {"mnuExit", ExitCommand},
      {"mnuUndo", EditUndo},
      {"mnuCut", EditCut},
      {"mnuCopy", EditCopy},
      {"mnuPaste", EditPaste},
      {"mnuClear", EditClear},
      {"mnuContents", ShowHelpContents},
      {"mnuAbout", ShowAbout},
  };
  auto it = commands.find(controlName);
  if (it == commands.end() || program.ended) return;
  it->second(program);
  // Whatever the command did to the page or the answers, the status bar says where
  // the user is now.
  if (!program.ended) UpdateStatusBar(program);
}

void OnMainClose(Program& program) {
  if (!program.ended) ExitCommand(program);
}

void OnEditMenuOpen(Program& program) { UpdateEditMenu(program); }

void OnMainResize(Program& program) { ResizeMainWindow(program); }

}  // namespace qv
