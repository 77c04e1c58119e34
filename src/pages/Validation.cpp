// ValidatePage: the required entries and the option choice that "Next >" asks for,
// and the same questions put to stored entries that no window has shown.
#include "model/Program.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "shell/MainRoutines.h"
#include "store/PagePath.h"
#include "store/Scratch.h"
#include "store/StoreKeys.h"

namespace qv {

std::vector<PageProblem> PageProblems(const WindowModels& windows, const RuleContext& context) {
  using namespace pages;
  std::vector<PageProblem> problems;
  const Window& w = windows.mainWindow;
  if (w[MainControl::EditGroup].visible) {
    for (int k = 1; k <= 6; ++k) {
      const Control& field = w[EditField(k)];
      const std::string& label = w[LabelOf(EditField(k))].caption;
      if (field.required && TrimBlanks(field.text).empty())
        problems.push_back({EditField(k), label + " is a required field."});
      else if (std::optional<std::string> broken =
                   field.visible ? RuleProblem(field.rule, field.text, context) : std::nullopt)
        problems.push_back({EditField(k), label + ": " + *broken});
    }
  }
  if (w[MainControl::OptionGroup].visible) {
    int sum = 0;
    for (int k = 1; k <= 6; ++k) sum += w[RadioField(k)].value;
    if (sum == 0) problems.push_back({RadioField(1), "You must choose an option."});
  }
  if (w[MainControl::NotesGroup].visible) {
    const Control& scroll = w[MainControl::Notes];
    if (scroll.required && TrimBlanks(scroll.text).empty())
      problems.push_back({MainControl::Notes, w[MainControl::NotesGroup].caption + " is a required field."});
  }
  if (w[MainControl::CheckGroup].visible && w[MainControl::CheckGroup].required) {
    int ticked = 0, first = 0;
    for (int k = 1; k <= 6; ++k) {
      const Control& box = w[CheckField(k)];
      if (box.visible && !first) first = k;
      ticked += box.visible && box.value != 0;
    }
    if (first && !ticked) problems.push_back({CheckField(first), "You must tick at least one box."});
  }
  for (MainControl frame : {MainControl::ListGroup, MainControl::EditListGroup}) {
    if (!w[frame].visible) continue;
    for (int k = 1; k <= 2; ++k) {
      const MainControl id = frame == MainControl::ListGroup ? ListField(k) : EditListField(k);
      const Control& list = w[id];
      // The first entry is "N/A": not an answer. Typed text is one.
      const bool answered = list.listIndex > 0 || (list.listIndex == -1 && !TrimBlanks(list.text).empty());
      if (list.visible && list.required && !answered)
        problems.push_back({id, w[LabelOf(id)].caption + " is a required field."});
    }
  }
  return problems;
}

bool ValidatePage(Program& program) {
  const std::vector<PageProblem> problems = PageProblems(program, RuleContext::Now(program.clock));
  if (problems.empty()) return true;
  const PageProblem& first = problems.front();
  ShowMessage(program, first.message);
  // The keyboard goes where the user has to answer, not back to "Next >".
  Window& w = program.mainWindow;
  if (first.field == RadioField(1)) {
    for (int k = 1; k <= 6; ++k)
      if (w.SetFocus(RadioField(k))) break;
  } else {
    w.SetFocus(first.field);
  }
  return false;
}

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
    pages::ClearRequiredMarks(view.windows);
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

bool HasStoredEntries(FormFiles files) {
  const ScratchSnapshot store = ScratchSnapshot::Load(files);
  for (int page = 1; page <= files.form.pageCount; ++page)
    if (!store.Section(storekeys::PageSection(page)).Keys().empty()) return true;
  return false;
}

}  // namespace qv
