// "Import Data...": a fresh form, then a data file copied over the scratch store.
// Its contents are not looked at; pages find their values when they are shown.
#include <cerrno>

#include "exchange/Exchange.h"
#include "lifecycle/Lifecycle.h"
#include "platform/FileOps.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "shell/Progress.h"
#include "store/Scratch.h"
#include "store/Script.h"

namespace qv {
namespace {

void ReportReadFailure(Program& program, const std::string& description) {
  ShowMessage(program, "Sorry, but this file failed to save due to " + description + ".");
}

}  // namespace

void ImportData(Program& program) {
  program.DataFileName.clear();
  program.DataFileName = ChooseFile(program, false, "QVD", kDataFilter);
  if (program.DataFileName.empty()) return;  // a cancel starts no fresh form
  // Refused before the fresh form, so the values entered so far stay.
  if (std::optional<std::string> problem = TextFileProblem(program.DataFileName, "a data file")) {
    ShowMessage(program, *problem);
    return;
  }

  StartFreshForm(program);
  if (program.ended) return;
  ReadDataFile(program);
}

void ReadDataFile(Program& program) {
  const std::string scratch = ScratchPath(program);
  ShowProgress(program, "START");
  ShowStatus(program, "Opening form data...");
  ShowProgress(program, 10);
  ShowProgress(program, 20);

  FileResult removed = RemoveFile(scratch);
  // A scratch store that is not there needs no deleting.
  if (!removed.ok && removed.error == ErrorText(ENOENT)) removed = FileResult::Ok();
  ShowProgress(program, 50);
  if (!removed.ok) {
    ReportReadFailure(program, removed.error);
    return;
  }

  FileResult copied = CopyFileAtomic(program.DataFileName, scratch);
  ShowProgress(program, 60);
  if (!copied.ok) {
    ReportReadFailure(program, copied.error);
    return;
  }

  ShowProgress(program, 100);
  ShowProgress(program, "STOP");
  ShowStatus(program, "CLEAR");
}

}  // namespace qv
