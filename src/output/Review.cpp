#include "output/Review.h"

#include <algorithm>
#include <vector>

#include "output/Output.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "store/PagePath.h"
#include "store/Script.h"
#include "store/Session.h"
#include "platform/Translate.h"

namespace qv {

namespace {

// What the review page asks of the user, in place of the page's instruction.
constexpr const char* kReviewInstruction = QV_TEXT(
    "MainWindow",
    "Check your form below: it is sent exactly as shown. Choose Edit to change a section, or Submit to send it.");
// What a screen reader calls the form text shown.
constexpr const char* kReviewName = QV_TEXT("MainWindow", "Form to be sent");

void HideReview(WindowModels& windows) {
  Control& view = windows.mainWindow[MainControl::ReviewText];
  view.visible = false;
  view.enabled = false;
  view.text.clear();
  windows.reviewSections.clear();
}

// The pages the path leads through after a page.
std::vector<int> PagesAfter(FormFiles files, int page) {
  std::vector<int> after;
  for (int p : PagesOnPath(files))
    if (p > page) after.push_back(p);
  return after;
}

}  // namespace

bool ReviewWanted(FormFiles files) { return ToUpper(TrimBlanks(GetScriptValue(files, "Review"))) == "YES"; }

bool ReviewShown(const FormSession& form) { return form.nextButtonRole == NextButtonRole::SendReviewed; }

void ShowReview(Program& program) {
  ResetFieldGroups(program);
  // The text shown is the one Submit mails, made by the same routine and dated
  // once: the send from the review page keeps this date.
  program.SetNextButtonRole(NextButtonRole::SendReviewed);
  program.reviewedDate = program.clock ? program.clock->GeneralDate(program.clock->Now()) : "";
  ComposedForm form = ComposeForm(program);
  Window& w = program.mainWindow;
  Control& view = w[MainControl::ReviewText];
  view.caption = Translated("MainWindow", kReviewName);
  view.text = std::move(form.body);
  view.visible = true;
  view.enabled = true;
  program.reviewSections = std::move(form.sections);
  w[MainControl::Instruction].visible = true;
  w[MainControl::Instruction].caption = Translated("MainWindow", kReviewInstruction);
  program.currentPage = program.pageCount;
  program.reviewEditPage = 0;
  w[MainControl::BackButton].enabled = true;
  w[MainControl::NextButton].enabled = true;
  // The keyboard starts on the form text: a screen reader reads it, Tab reaches
  // its Edit links and Enter sends.
  w.SetFocus(MainControl::ReviewText);
  NoteSessionState(program);
}

CommandOutcome SendReviewed(Program& program, WorkProgress& progress) {
  const ScriptHold script(program);
  // The text gives way while the form goes, so that what is told of it stands on
  // the window as any submission leaves it.
  Control& view = program.mainWindow[MainControl::ReviewText];
  view.visible = false;
  if (!SubmitForm(program, progress)) {
    view.visible = true;  // the review stays for another try
    program.mainWindow.SetFocus(MainControl::ReviewText);
    return CommandOutcome::Stayed;
  }
  // The field area empty, the instruction saying where the form went, and Submit
  // ready to send it again (by way of the review).
  HideReview(program);
  program.SetNextButtonRole(NextButtonRole::Submit);
  ShowOutcome(program);
  return CommandOutcome::Sent;
}

void BackFromReview(Program& program) {
  HideReview(program);
  ShowPageOfForm(program, program.pageCount);
  NoteSessionState(program);
}

void EditFromReview(Program& program, int page) {
  if (!ReviewShown(program)) return;
  const std::vector<int> path = PagesOnPath(program);
  if (std::find(path.begin(), path.end(), page) == path.end()) return;
  HideReview(program);
  ShowPageOfForm(program, page);
  program.reviewEditPage = static_cast<int16_t>(page);
  NoteSessionState(program);
}

std::optional<CommandOutcome> ReturnToReview(Program& program) {
  if (program.reviewEditPage == 0 || program.reviewEditPage != program.currentPage) {
    program.reviewEditPage = 0;
    return std::nullopt;
  }
  const ScriptHold script(program);
  const int page = program.currentPage;
  const std::vector<int> before = PagesAfter(program, page);
  if (!LeavePageForward(program)) return CommandOutcome::Stayed;
  program.reviewEditPage = 0;
  // An answer that brings in pages not filled in on the way here walks on through
  // them: their entries would be missing from the review, and their checks unmade.
  std::vector<int> after = PagesAfter(program, page);
  const bool newPages = std::any_of(after.begin(), after.end(), [&](int p) {
    return std::find(before.begin(), before.end(), p) == before.end();
  });
  if (newPages && !MoveForward(program)) return CommandOutcome::Moved;
  ShowReview(program);
  return CommandOutcome::Moved;
}

}  // namespace qv
