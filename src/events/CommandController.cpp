/*
 * Carries out one form command at a time and reports how it ended. The entry point with a progress
 * argument marks the command as running, lets Run do the work, then clears the mark and records
 * the outcome; the other overload first makes a progress window. Some outcomes come from what the
 * called routine returns, others from comparing script, page and sent text before and after.
 */
#include "events/CommandController.h"

#include "exchange/Exchange.h"
#include "lifecycle/Lifecycle.h"
#include "output/Output.h"
#include "output/Review.h"
#include "pages/Pages.h"
#include "shell/Progress.h"

namespace qv {

namespace {

// Where the user is and what has gone: a command's outcome is the difference.
struct Position {
  std::string script;
  int page;
  std::string sent;
  bool operator==(const Position&) const = default;
};
Position PositionOf(const FormSession& session) {
  return {session.scriptFile, session.currentPage, session.sentFormText};
}

CommandOutcome Run(Program& program, FormCommand command, WorkProgress& progress) {
  const Position before = PositionOf(program);
  switch (command) {
    case FormCommand::Next:
      return NextPage(program, progress);
    case FormCommand::Back:
      if (ReviewShown(program)) {
        BackFromReview(program);
        return CommandOutcome::Moved;
      }
      PreviousPage(program);
      return program.currentPage != before.page ? CommandOutcome::Moved : CommandOutcome::Stayed;
    case FormCommand::Submit: {
      // Read before the submit, which may itself open the review. Without a send, the outcome is
      // Moved only when the review was hidden before and is shown now; submitting from a review
      // that stays up gives Stayed.
      const bool reviewing = ReviewShown(program);
      const bool sent = SubmitFromMenu(program, progress);
      // On the review page the keyboard stays on the form text.
      if (!program.ended && !ReviewShown(program)) ShowOutcome(program);
      if (sent) return CommandOutcome::Sent;
      return !reviewing && ReviewShown(program) ? CommandOutcome::Moved : CommandOutcome::Stayed;
    }
    case FormCommand::Print:
      return PrintFormText(program, progress) ? CommandOutcome::Printed : CommandOutcome::Stayed;
    case FormCommand::Export:
      ExportData(program, progress);
      return CommandOutcome::Done;
    case FormCommand::Import:
      ImportData(program, progress);
      return PositionOf(program) == before ? CommandOutcome::Stayed : CommandOutcome::Done;
    case FormCommand::FreshForm:
      FreshFormCommand(program);
      return PositionOf(program) == before ? CommandOutcome::Stayed : CommandOutcome::Done;
    case FormCommand::OpenForm:
      OpenForm(program);
      return PositionOf(program) == before ? CommandOutcome::Stayed : CommandOutcome::Done;
  }
  return CommandOutcome::Stayed;
}

}  // namespace

CommandOutcome RunFormCommand(Program& program, FormCommand command, WorkProgress& progress) {
  // A running command can let window events through, so a second click may arrive inside the
  // first. It ends here as Busy, and the first command overwrites lastOutcome when it finishes.
  if (program.commandRunning) return program.lastOutcome = CommandOutcome::Busy;
  program.commandRunning = command;
  const CommandOutcome outcome = Run(program, command, progress);
  program.commandRunning.reset();
  return program.lastOutcome = outcome;
}

CommandOutcome RunFormCommand(Program& program, FormCommand command) {
  ProgressWindow window(program);
  return RunFormCommand(program, command, window);
}

}  // namespace qv
