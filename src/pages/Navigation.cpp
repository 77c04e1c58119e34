// Moving between pages: the step of "Next >" and "< Back", past the pages the
// skip rule (store/PagePath) passes over.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "model/Program.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "shell/Screen.h"
#include "store/Script.h"
#include "store/Session.h"

namespace qv {
namespace {

// Moves one page in the given direction, then on past every skipped page. A
// script that lists the choice in skip lists all the way to the end of the page
// number range stops the walk there instead of running over.
void StepPast(FormStore store, int direction) {
  constexpr int kHigh = std::numeric_limits<int16_t>::max();
  constexpr int kLow = std::numeric_limits<int16_t>::min();
  auto step = [&] {
    const int next = store.form.currentPage + direction;
    if (next > kHigh || next < kLow) return false;
    store.form.currentPage = static_cast<int16_t>(next);
    return true;
  };
  if (!step()) return;
  while (IsPageSkipped(store))
    if (!step()) return;
}

// The caret goes to the end of the focused field, except on list pages.
void SendCtrlEndOffLists(Screen screen) {
  Window& w = screen.windows.mainWindow;
  if (w[MainControl::ListGroup].visible || w[MainControl::EditListGroup].visible) return;
  if (screen.services.ui) screen.services.ui->SendCtrlEnd();
}

}  // namespace

void SetUpPage(FormView view, Clock* clock) {
  FillPageLists(view);
  ShowInstructionAndFrame(view);
  ShowPageFields(view);
  RestorePage(view);
  AutoFillFields(view);
  FillFieldDefaults(view, clock);
  ShowPageFrame(view);
  if (view.form.currentPage == view.form.pageCount) view.form.lastPageShown = true;
  MarkPageShown(view);
}

void ShowOutcome(WindowModels& windows) {
  // The field area is empty after a submission: the instruction line is what tells
  // the user what became of the form, and a screen reader reads it where the focus is.
  windows.mainWindow.SetFocus(MainControl::Instruction);
}

bool IsPageSkipped(FormFiles files) { return IsPageNumberSkipped(files, files.form.currentPage); }

bool LeavePageForward(Program& program) {
  if (!ValidatePage(program)) return false;
  const pages::ScriptScope script(program);
  if (!SavePage(program)) return false;
  RecordChoice(program);
  ResetFieldGroups(program);
  MarkPageShown(program);  // the page left is stored: nothing of it is on the screen
  program.mainWindow[MainControl::BackButton].enabled = true;
  return true;
}

bool StepForward(Program& program) {
  const pages::ScriptScope script(program);
  return LeavePageForward(program) && MoveForward(program);
}

bool MoveForward(Program& program) {
  const pages::ScriptScope script(program);
  StepPast(program, +1);

  if (program.nextButtonRole == NextButtonRole::Submit) {
    program.currentPage = program.pageCount;
    return true;
  }
  if (program.currentPage > program.pageCount) program.currentPage = program.pageCount;
  if (program.currentPage == program.pageCount) program.SetNextButtonRole(NextButtonRole::Submit);
  pages::ClearRequiredMarks(program);
  SetUpPage(program, program.clock);
  SendCtrlEndOffLists(program);
  NoteSessionState(program);
  return false;
}

void StorePageShown(Program& program) {
  const pages::ScriptScope script(program);
  SavePage(program, true);
  MarkPageShown(program);  // what the page shows is stored now
  RecordChoice(program);
}

void PreviousPage(Program& program) {
  const pages::ScriptScope script(program);
  // Going back is never refused: what the store cannot take is kept in memory.
  SavePage(program, true);
  RecordChoice(program);
  ResetFieldGroups(program);
  program.reviewEditPage = 0;  // walking back: "Next >" steps on as usual again
  StepPast(program, -1);
  if (program.currentPage < 1) program.currentPage = 1;
  Window& w = program.mainWindow;
  w[MainControl::BackButton].enabled = program.currentPage != 1;
  program.SetNextButtonRole(NextButtonRole::Next);
  pages::ClearRequiredMarks(program);
  SetUpPage(program, program.clock);
  w[MainControl::NextButton].enabled = true;
  SendCtrlEndOffLists(program);
  NoteSessionState(program);
}

void ShowPageOfForm(Program& program, int page) {
  const pages::ScriptScope script(program);
  ResetFieldGroups(program);
  program.reviewEditPage = 0;
  program.currentPage = static_cast<int16_t>(std::clamp<int>(page, 1, std::max<int>(1, program.pageCount)));
  Window& w = program.mainWindow;
  w[MainControl::BackButton].enabled = program.currentPage != 1;
  w[MainControl::NextButton].enabled = true;
  program.SetNextButtonRole(program.currentPage == program.pageCount ? NextButtonRole::Submit
                                                                     : NextButtonRole::Next);
  pages::ClearRequiredMarks(program);
  SetUpPage(program, program.clock);
  SendCtrlEndOffLists(program);
}

}  // namespace qv
