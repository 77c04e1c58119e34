// "Export Data...": the page shown is stored as Submit stores it and stays on the
// screen, then the scratch store is copied to a data file of the user's choosing.
#include <filesystem>

#include "model/Program.h"
#include "exchange/AttachedCopies.h"
#include "exchange/Exchange.h"
#include "exchange/FormIdentity.h"
#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "shell/WorkProgress.h"
#include "store/Scratch.h"
#include "platform/Translate.h"

namespace qv {

void ExportData(Program& program, WorkProgress& progress) {
  program.dataFile.clear();

  StorePageShown(program);
  if (program.ui) program.ui->DoEvents();

  program.dataFile = ChooseFile(program, true, "QVD", kDataFilter);
  if (program.dataFile.empty()) return;
  WriteDataFile(program, progress);
}

void WriteDataFile(Program& program, WorkProgress& progress) {
  progress.Begin();
  progress.Status(Translated("Status", "Saving form data..."));
  progress.Percent(50);
  // Through a temporary file and a rename, so a data file being replaced is never
  // left half-written.
  // Values the store could not take are exported with it. The data file is the
  // user's own document, saved as any other is: through a link, under the umask.
  // A form that names itself says so in the file; a store imported from a file of
  // another form does not pass that form's name on.
  const std::optional<FormIdentity> identity = IdentityOfActiveForm(program);
  const bool asStored = !identity && ReadScratch(program, "Form", "Id").empty();
  FileResult copied =
      asStored && program.unstoredEdits.empty()
          ? CopyFileAtomic(ScratchPath(program), program.dataFile, FileKind::Document, FileKind::Working)
      : asStored ? WriteFileAtomic(program.dataFile, ScratchText(program), FileKind::Document)
                 : WriteFileAtomic(program.dataFile,
                                   WithFormIdentity(DecodeFileText(ScratchText(program)), identity),
                                   FileKind::Document);
  progress.Percent(100);
  if (!copied.ok) {
    ShowMessage(program, Filled(Translated("Message", "Sorry, but saving this file has failed due to %1."),
                                {copied.error}));
    return;
  }
  if (const std::string problem = ExportAttachedCopies(program, program.dataFile); !problem.empty()) {
    ShowMessage(program, problem);
    return;
  }
  MarkEntriesSent(program);
  progress.End();
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(program.dataFile, ec);
  program.doneNote = Filled(Translated("Status", "Exported to %1."),
                            {ec ? program.dataFile : full.lexically_normal().string()});
}

}  // namespace qv
