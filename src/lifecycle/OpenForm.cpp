// "Open Form...": another form script becomes the active one and starts at its
// first page. It never refuses a script: missing keys read as empty.
#include <string>

#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "platform/Text.h"
#include "shell/FileDialogs.h"
#include "store/Script.h"

namespace qv {

void OpenForm(Program& program) {
  std::string chosen = ChooseFile(program, false, "QVM", kFormFilter);
  if (chosen.empty()) return;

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
  main["StatusBar1"].caption = FormProblemsNote(program);
}

}  // namespace qv
