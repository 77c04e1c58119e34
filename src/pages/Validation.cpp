// ValidatePage: the required entries, typed values and choices that "Next >" asks
// for, marked at their fields, and the same questions put to stored entries that
// no window has shown.
#include <algorithm>

#include "model/Program.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "shell/MainRoutines.h"
#include "shell/StatusLine.h"
#include "store/PagePath.h"
#include "store/Scratch.h"
#include "store/StoreKeys.h"
#include "platform/Translate.h"

namespace qv {

// Works from the window model alone, never the store, so the fields, their rules and required
// marks must be set up and their values filled in first. A group whose frame is hidden is passed
// over, and the order of the blocks decides which problem comes first and so where ValidatePage
// sends the keyboard.
std::vector<PageProblem> PageProblems(const WindowModels& windows, const RuleContext& context) {
  using namespace pages;
  std::vector<PageProblem> problems;
  const Window& w = windows.mainWindow;
  auto required = [&](MainControl field, const std::string& name) {
    const std::string sentence = Filled(Translated("Field", "%1 is a required field."), {name});
    problems.push_back({field, sentence, sentence, field});
  };
  if (w[MainControl::EditGroup].visible) {
    for (int k = 1; k <= 6; ++k) {
      const Control& field = w[EditField(k)];
      const std::string& label = w[LabelOf(EditField(k))].caption;
      // Blanks count as empty. This test does not look at visibility, so it relies on hidden
      // fields carrying no required mark. An empty required field gives one problem only, because
      // its rule is then not asked.
      if (field.required && TrimBlanks(field.text).empty())
        required(EditField(k), label);
      else if (std::optional<std::string> broken =
                   field.visible ? RuleProblem(field.rule, field.text, context) : std::nullopt)
        problems.push_back({EditField(k), label + ": " + *broken, *broken, EditField(k)});
    }
  }
  if (w[MainControl::OptionGroup].visible) {
    int sum = 0;
    // The sum is 0 only when no option is chosen. The problem then names option 1 as its field but
    // marks the frame, as the whole group is at fault.
    for (int k = 1; k <= 6; ++k) sum += w[RadioField(k)].value;
    if (sum == 0)
      problems.push_back({RadioField(1), Translated("Field", "You must choose an option."),
                          Translated("Field", "You must choose an option."), MainControl::OptionGroup});
  }
  if (w[MainControl::NotesGroup].visible) {
    const Control& scroll = w[MainControl::Notes];
    if (scroll.required && TrimBlanks(scroll.text).empty())
      required(MainControl::Notes, w[MainControl::NotesGroup].caption);
  }
  if (w[MainControl::CheckGroup].visible && w[MainControl::CheckGroup].required) {
    // With boxes 2 and 4 shown and neither ticked, first is 2 and ticked is 0, so the keyboard
    // target is box 2. With no box shown first stays 0 and nothing is asked.
    int ticked = 0, first = 0;
    for (int k = 1; k <= 6; ++k) {
      const Control& box = w[CheckField(k)];
      if (box.visible && !first) first = k;
      ticked += box.visible && box.value != 0;
    }
    if (first && !ticked)
      problems.push_back({CheckField(first), Translated("Field", "You must tick at least one box."),
                          Translated("Field", "You must tick at least one box."), MainControl::CheckGroup});
  }
  if (w[MainControl::FilesGroup].visible) {
    const Control& list = w[MainControl::FileList];
    if (list.required && list.files.empty())
      required(MainControl::FileList, w[MainControl::FilesGroup].caption);
  }
  for (MainControl frame : {MainControl::ListGroup, MainControl::EditListGroup}) {
    if (!w[frame].visible) continue;
    for (int k = 1; k <= 2; ++k) {
      const MainControl id = frame == MainControl::ListGroup ? ListField(k) : EditListField(k);
      // Position 2 is an answer and position 0 is not; at -1 the text decides, so "abc" counts and
      // blanks alone do not.
      const Control& list = w[id];
      // The first entry is "N/A": not an answer. Typed text is one.
      const bool answered = list.listIndex > 0 || (list.listIndex == -1 && !TrimBlanks(list.text).empty());
      if (list.visible && list.required && !answered) required(id, w[LabelOf(id)].caption);
    }
  }
  return problems;
}

void MarkPageProblems(WindowModels& windows, const std::vector<PageProblem>& problems) {
  Window& w = windows.mainWindow;
  for (Control& c : w.controls) c.problem.clear();
  // When several problems mark the same control, the first one's note stays.
  for (const PageProblem& p : problems)
    if (Control& marked = w[p.markedAt]; marked.problem.empty()) marked.problem = p.note;
}

bool RefreshPageProblems(WindowModels& windows, const RuleContext& context) {
  Window& w = windows.mainWindow;
  if (std::none_of(w.controls.begin(), w.controls.end(), [](const Control& c) { return !c.problem.empty(); }))
    return false;
  const std::vector<PageProblem> now = PageProblems(windows, context);
  bool changed = false;
  for (Control& c : w.controls) {
    // Skipping unmarked controls keeps a field from gaining a mark while the user is still typing.
    if (c.problem.empty()) continue;
    std::string note;
    for (const PageProblem& p : now)
      if (Index(p.markedAt) == c.index) {
        note = p.note;
        break;
      }
    // Compared before the move below empties note. A mended control gets an empty note, which
    // clears its mark and counts as a change.
    changed = changed || note != c.problem;
    c.problem = std::move(note);
  }
  return changed;
}

bool ValidatePage(Program& program) {
  const std::vector<PageProblem> problems = PageProblems(program, RuleContext::Now(program.clock));
  // Every problem is marked at its field at once, so that the user sees them all
  // where they are; the status bar counts them.
  MarkPageProblems(program, problems);
  // Comes after the marking, even with no problems, so that the count also drops when old marks
  // are cleared.
  UpdateStatusBar(program);
  if (problems.empty()) return true;
  const PageProblem& first = problems.front();
  // The keyboard goes where the user has to answer, not back to "Next >".
  Window& w = program.mainWindow;
  // Option 1 stands for the whole group here and may not be able to take the keyboard, so the
  // options are tried in turn until one does.
  if (first.field == RadioField(1)) {
    for (int k = 1; k <= 6; ++k)
      if (w.SetFocus(RadioField(k))) break;
  } else {
    w.SetFocus(first.field);
  }
  return false;
}

// Borrows the window and currentPage to build each page in turn. Afterwards currentPage is put
// back but the fields are left reset, so a page that was on the screen has to be set up again.
std::vector<StoredEntryProblem> ProblemsOfStoredEntries(FormView view) {
  const pages::ScriptScope script(view);
  std::vector<StoredEntryProblem> problems;
  const RuleContext context = RuleContext::Now(nullptr);
  const int16_t shown = view.form.currentPage;
  for (int page : PagesOnPath(view)) {
    // The page as moving to it shows it, but without auto-fill: what is checked is
    // what the entries themselves hold, which is all that a composed form carries.
    ResetFieldGroups(view.windows);
    view.form.currentPage = static_cast<int16_t>(page);
    // ShowPageFields sets the required mark of lists and of the check-box frame but never takes it
    // away, so one page's mark would otherwise carry over to the next.
    pages::ClearRequiredMarks(view.windows);
    // Lists and fields come before RestorePage: it accepts a stored list position only within the
    // list's entries, and shows a text value by the field's rule.
    FillPageLists(view);
    ShowInstructionAndFrame(view);
    ShowPageFields(view);
    RestorePage(view);
    ShowPageFrame(view);
    for (PageProblem& p : PageProblems(view.windows, context))
      problems.push_back({page, std::move(p.message)});
  }
  ResetFieldGroups(view.windows);
  pages::ClearRequiredMarks(view.windows);
  view.form.currentPage = shown;
  return problems;
}

// One key in a page's section is enough, whatever its value, so a page stored with its fields
// emptied can count too.
bool HasStoredEntries(FormFiles files) {
  const ScratchSnapshot store = ScratchSnapshot::Load(files);
  for (int page = 1; page <= files.form.pageCount; ++page)
    if (!store.Section(storekeys::PageSection(page)).Keys().empty()) return true;
  return false;
}

}  // namespace qv
