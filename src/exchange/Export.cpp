// "Export Data...": the page shown is stored as "Next >" would store it, then
// the scratch store is copied to a data file of the user's choosing.
#include "exchange/Exchange.h"
#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "shell/Progress.h"
#include "store/Scratch.h"

namespace qv {

void ExportData(Program& program) {
  program.DataFileName.clear();

  // The save-only forward step: validates and stores the page, never submits.
  StepForward(program);
  if (program.ended) return;
  if (program.ui) program.ui->DoEvents();

  program.DataFileName = ChooseFile(program, true, "QVD", kDataFilter);
  if (program.DataFileName.empty()) return;
  WriteDataFile(program);
}

void WriteDataFile(Program& program) {
  ShowProgress(program, ProgressCommand::Start);
  ShowStatus(program, "Saving form data...");
  ShowProgress(program, 50);
  // Through a temporary file and a rename, so a data file being replaced is never
  // left half-written.
  // Values the store could not take are exported with it.
  FileResult copied = program.unstoredEdits.empty()
                          ? CopyFileAtomic(ScratchPath(program), program.DataFileName)
                          : WriteFileAtomic(program.DataFileName, ScratchText(program));
  ShowProgress(program, 100);
  if (!copied.ok) {
    ShowMessage(program, "Sorry, but saving this file has failed due to " + copied.error + ".");
    return;
  }
  MarkEntriesSent(program);
  ShowProgress(program, ProgressCommand::Stop);
  ClearStatus(program);
}

}  // namespace qv
