// Reading the form script again after its author saved it, for authors who keep the
// form open while they write it: the page shown and the entries stay.
#include "model/Program.h"
#include "check/FormCheck.h"
#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "store/Script.h"
#include "shell/StatusLine.h"

namespace qv {

void ReloadForm(Program& program) {
  Window& w = program.mainWindow;
  bool fieldsShown = false;
  for (MainControl frame : fields::kFrames) fieldsShown = fieldsShown || w[frame].visible;
  // Page 1 as a fresh form leaves it: its instruction only, no fields yet.
  const bool welcome = !fieldsShown && program.currentPage == 1 && !w[MainControl::BackButton].enabled;

  {
    const pages::ScriptScope script(program);
    // What is on screen goes to the store first, as leaving the page would store it.
    if (fieldsShown) SavePage(program);

    pages::ShowFormTitle(program, w);
    const std::string picture = GetScriptValue(program, "PageBitmap");
    Control& holder = w[MainControl::PagePicture];
    if (picture.empty()) {
      holder.picture.clear();
    } else {
      const std::string path = ResolvePicturePath(program, picture);
      if (program.ui && program.ui->CanLoadPicture(path)) holder.picture = path;
    }
    // A count that cannot be read keeps the pages already known, as Open Form does.
    if (std::optional<int16_t> count = WholeInt16(GetScriptValue(program, "TotalPages"));
        count && *count >= 1)
      program.pageCount = *count;
    if (program.pageCount >= 1 && program.currentPage > program.pageCount)
      program.currentPage = program.pageCount;

    if (welcome) {
      w[MainControl::Instruction].caption = pages::ShownInstruction(program, 1);
    } else {
      // The author's keyboard stays where it was, if that is still on the page.
      const int focused = w.activeControl;
      ResetFieldGroups(program);
      pages::ClearRequiredMarks(program);
      SetUpPage(program, program.clock);  // the set-up of a page step, on the page already shown
      if (focused >= 0) (void)w.SetFocusAt(focused);
      w[MainControl::BackButton].enabled = program.currentPage > 1;
      program.SetNextButtonRole(program.currentPage == program.pageCount ? NextButtonRole::Submit
                                                                         : NextButtonRole::Next);
      w[MainControl::NextButton].enabled = true;
    }
  }

  const std::string script = ActiveScriptFile(program);
  program.formNote = check::FirstErrorLine(script, lifecycle::CheckActiveForm(program));
  UpdateStatusBar(program);
}

}  // namespace qv
