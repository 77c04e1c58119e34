// "Open Form...": another form script becomes the active one and starts at its
// first page. A file that cannot be read or holds no form script (a device, FIFO
// or folder, one too large to read, one without a Script section) is refused
// before anything is discarded; a script with missing keys reads them as empty.
#include <string>

#include "model/Program.h"
#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "pages/PageParts.h"
#include "platform/FileOps.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "store/Script.h"
#include "shell/StatusLine.h"
#include "platform/Translate.h"

namespace qv {
namespace lifecycle {

std::string ScriptFileProblem(const std::string& path) {
  std::string bytes;
  if (FileResult read = ReadWholeFile(path, bytes); !read)
    return Filled(Translated("Message", "Sorry, but the form %1 cannot be opened due to %2."),
                  {path, read.error});
  const ProfileSnapshot script = ProfileSnapshot::Parse(DecodeFileText(bytes));
  for (const char* key : {"FormTitle", "TotalPages", "I1"})
    if (script.Lookup("Script", key)) return {};
  // The author learns which file it was and what the checker finds first in it.
  return Filled(Translated("Message", "Sorry, but %1 is not a Quorvane form script."), {path}) + "\n" +
         NotAFormScriptLines(path);
}

std::string FormFileProblem(const std::string& path) {
  if (std::optional<std::string> problem = TextFileProblem(path, Translated("Message", "a form script")))
    return *problem;
  std::string bytes;
  if (FileResult read = ReadWholeFile(path, bytes); !read)
    return Filled(Translated("Message", "Cannot open %1: %2."), {FullPath(path), read.error});
  return ScriptFileProblem(path);
}

void UseFormScript(Program& program, const std::string& path) {
  program.scriptFile = path;
  Window& main = program.mainWindow;
  pages::ShowFormTitle(program, main);

  // No PageBitmap empties the picture; one that cannot be loaded keeps the old picture.
  std::string picture = GetScriptValue(program, "PageBitmap");
  Control& holder = main[MainControl::PagePicture];
  if (picture.empty()) {
    holder.picture.clear();
  } else {
    std::string resolved = ResolvePicturePath(program, picture);
    if (program.ui && program.ui->CanLoadPicture(resolved)) holder.picture = resolved;
  }

  if (std::optional<int16_t> count = WholeInt16(GetScriptValue(program, "TotalPages")))
    program.pageCount = *count;
}

}  // namespace lifecycle

void OpenForm(Program& program) {
  std::string chosen = ChooseFile(program, false, "QVM", kFormFilter);
  if (chosen.empty()) return;
  if (std::string problem = lifecycle::ScriptFileProblem(chosen); !problem.empty()) {
    ShowMessage(program, problem);
    return;
  }
  if (!MayDiscardEntries(program)) return;

  lifecycle::UseFormScript(program, chosen);
  lifecycle::ShowPageOne(program);
  program.formNote = FormProblemsNote(program, program);
  UpdateStatusBar(program);
}

}  // namespace qv
