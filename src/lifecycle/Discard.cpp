// The question before entries that were neither sent nor exported are thrown
// away, and the commands that ask it before they start.
#include "model/Program.h"
#include "lifecycle/Lifecycle.h"
#include "pages/Pages.h"
#include "shell/MainRoutines.h"
#include "platform/Translate.h"

namespace qv {

bool MayDiscardEntries(Program& program) {
  if (!HasUnsentEntries(program)) return true;
  if (!program.ui || !program.ui->AskYesNo(Translated("Message", kDiscardQuestion), EnterAnswers::No))
    return false;
  MarkEntriesSent(program);  // discarded on purpose: nothing to recover later
  return true;
}

void FreshFormCommand(Program& program) {
  if (MayDiscardEntries(program)) StartFreshForm(program);
}

void ExitCommand(Program& program) {
  if (!MayDiscardEntries(program)) return;
  // A savepoint left behind would offer the entries back at the next start.
  DropSavepoint(program);
  FinishSavepointWrites(program);
  ExitProgram(program, program);
}

}  // namespace qv
