// "Open Form...": another form script becomes the active one and starts at its
// first page. Missing keys read as empty; only a path that is no text file at all
// (a device, FIFO or folder) or one too large to read is refused, keeping the form shown.
#include <string>

#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "platform/Text.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "store/Script.h"

namespace qv {

void OpenForm(Program& program) {
  std::string chosen = ChooseFile(program, false, "QVM", kFormFilter);
  if (chosen.empty()) return;
  if (std::optional<std::string> problem = TextFileProblem(TrimBlanks(chosen), "a form script")) {
    ShowMessage(program, *problem);
    return;
  }

  program.ScriptFileName = chosen;
  Window& main = program.frmMain;
  main.caption = GetScriptValue(program, "FormTitle");

  // No PageBitmap empties the picture; one that cannot be loaded keeps the old picture.
  std::string picture = GetScriptValue(program, "PageBitmap");
  Control& holder = main["HOLDER"];
  if (picture.empty()) {
    holder.picture.clear();
  } else {
    std::string path = ResolvePicturePath(program, picture);
    if (program.ui && program.ui->CanLoadPicture(path)) holder.picture = path;
  }

  if (std::optional<int16_t> count = WholeInt16(GetScriptValue(program, "TotalPages")))
    program.PageCount = *count;

  lifecycle::ShowPageOne(program);
}

}  // namespace qv
