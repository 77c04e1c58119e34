// "Import Data...": a fresh form, then a data file copied over the scratch store.
// The file is checked first, so a wrong choice discards nothing; its values are
// not read here: pages find them when they are shown.

#include "model/Program.h"
#include "exchange/AttachedCopies.h"
#include "exchange/Exchange.h"
#include "exchange/FormIdentity.h"
#include "lifecycle/Lifecycle.h"
#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "platform/Text.h"
#include "shell/WorkProgress.h"
#include "store/Scratch.h"
#include "platform/Translate.h"

namespace qv {
namespace {

void ReportReadFailure(Screen screen, const std::string& description) {
  ShowMessage(screen,
              Filled(Translated("Message", "Sorry, but this file failed to save due to %1."), {description}));
}

// A data file holds at least one page section; the name is matched in any case
// and with any blanks around it, as the profile rules match it.
bool HoldsPageData(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const size_t open = line.find_first_not_of(" \t");
    if (open == std::string_view::npos || line[open] != '[') continue;
    const std::string name = ToUpper(TrimBlanks(line.substr(open + 1, line.find(']') - open - 1)));
    for (std::string_view prefix : {"PAGE ", "EMAIL SECTION "})
      if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

// Says what is wrong with a chosen data file; empty when it can be imported.
std::string DataFileProblem(const std::string& path) {
  std::string bytes;
  if (FileResult read = ReadWholeFile(path, bytes); !read)
    return Filled(Translated("Message", "Sorry, but the data file %1 cannot be read due to %2."),
                  {path, read.error});
  if (bytes.empty()) return Filled(Translated("Message", "Sorry, but the data file %1 is empty."), {path});
  if (!HoldsPageData(DecodeFileText(bytes)))
    return Filled(Translated("Message", "Sorry, but %1 holds no Quorvane form data."), {path});
  return {};
}

}  // namespace

void ImportData(Program& program, WorkProgress& progress) {
  program.dataFile.clear();
  program.dataFile = ChooseFile(program, false, "QVD", kDataFilter);
  if (program.dataFile.empty()) return;  // a cancel starts no fresh form
  if (std::string problem = DataFileProblem(program.dataFile); !problem.empty()) {
    ShowMessage(program, problem);
    return;
  }
  if (!MayImportDataFile(program, program, program.dataFile)) return;
  if (!MayDiscardEntries(program)) return;

  StartFreshForm(program);
  if (program.ended) return;
  ReadDataFile(program, progress);
}

bool MayImportDataFile(FormFiles files, Services& services, const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return true;  // the copy says why it cannot be read
  return MayImportIntoThisForm(files, services, DecodeFileText(bytes));
}

void ReadDataFile(Program& program, WorkProgress& progress) {
  const std::string scratch = ScratchPath(program);
  progress.Begin();
  progress.Status(Translated("Status", "Opening form data..."));
  progress.Percent(10);
  progress.Percent(20);

  FileResult removed = RemoveFile(scratch);
  // A scratch store that is not there needs no deleting.
  if (!removed.ok && removed.kind == FileError::Missing) removed = FileResult::Ok();
  progress.Percent(50);
  if (!removed.ok) {
    ReportReadFailure(program, removed.error);
    return;
  }

  FileResult copied = CopyFileAtomic(program.dataFile, scratch);
  progress.Percent(60);
  if (!copied.ok) {
    ReportReadFailure(program, copied.error);
    return;
  }

  // The imported entries lead through the pages their own choice leads through.
  RestoreRecordedChoice(program);
  const std::string missing = ImportAttachedCopies(program, program.dataFile);
  progress.Percent(100);
  progress.End();
  if (!missing.empty()) ShowMessage(program, missing);
}

}  // namespace qv
