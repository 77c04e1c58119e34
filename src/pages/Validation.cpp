// ValidatePage: the required entries and the option choice that "Next >" asks for.
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "shell/MainRoutines.h"

namespace qv {

bool ValidatePage(Program& program) {
  using namespace pages;
  Window& w = program.frmMain;
  if (w["EDITS"].visible) {
    for (int k = 1; k <= 6; ++k) {
      const Control& field = w[Numbered("EDIT", k)];
      if (field.tag == kRequired && TrimBlanks(field.text).empty()) {
        ShowMessage(program, w[EditLabelName(k)].caption + " is a required field.");
        // The keyboard goes where the user has to type, not back to "Next >".
        w.SetFocus(field.name);
        return false;
      }
    }
  }
  if (w["RADIOS"].visible) {
    int sum = 0;
    for (int k = 1; k <= 6; ++k) sum += w[Numbered("RADIO", k)].value;
    if (sum == 0) {
      ShowMessage(program, "You must choose an option.");
      for (int k = 1; k <= 6; ++k)
        if (w.SetFocus(Numbered("RADIO", k))) break;
      return false;
    }
  }
  if (w["XSCROLL"].visible) {
    const Control& scroll = w["SCROLL1"];
    if (scroll.requiredMark == kRequired && TrimBlanks(scroll.text).empty()) {
      ShowMessage(program, w["XSCROLL"].caption + " is a required field.");
      w.SetFocus("SCROLL1");
      return false;
    }
  }
  return true;
}

}  // namespace qv
