// Page 1 of the active form with an empty scratch store; the header keys that
// start-up does not test are tested here.
#include <string>

#include "model/Program.h"
#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "platform/Text.h"
#include "shell/FileDialogs.h"
#include "shell/MainRoutines.h"
#include "store/Script.h"

namespace qv {
void StartFreshForm(Program& program) {
  // Every file dialog of the program takes these options, since each run begins here.
  program.fileDialog.Flags = kFileDialogFlags;

  std::string totalPages = GetScriptValue(program, "TotalPages");
  if (totalPages.empty()) {
    EndWithMessage(program, program, MissingScriptKeyMessage(program, "TotalPages"));
    return;
  }
  // A count that is no whole number, or does not fit, keeps the count already known.
  if (std::optional<int16_t> count = WholeInt16(totalPages)) program.pageCount = *count;

  if (GetScriptValue(program, "Alias").empty()) {
    EndWithMessage(program, program, MissingScriptKeyMessage(program, "Alias"));
    return;
  }

  lifecycle::ShowPageOne(program);
}

}  // namespace qv
