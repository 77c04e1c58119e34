// ValidatePage: the required entries and the option choice that "Next >" asks for.
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "shell/MainRoutines.h"

namespace qv {

bool ValidatePage(Program& program) {
  using namespace pages;
  Window& w = program.frmMain;
  if (w[MainControl::EDITS].visible) {
    for (int k = 1; k <= 6; ++k) {
      const Control& field = w[EditField(k)];
      if (field.tag == kRequired && TrimBlanks(field.text).empty()) {
        ShowMessage(program, w[LabelOf(EditField(k))].caption + " is a required field.");
        // The keyboard goes where the user has to type, not back to "Next >".
        w.SetFocus(EditField(k));
        return false;
      }
    }
  }
  if (w[MainControl::RADIOS].visible) {
    int sum = 0;
    for (int k = 1; k <= 6; ++k) sum += w[RadioField(k)].value;
    if (sum == 0) {
      ShowMessage(program, "You must choose an option.");
      for (int k = 1; k <= 6; ++k)
        if (w.SetFocus(RadioField(k))) break;
      return false;
    }
  }
  if (w[MainControl::XSCROLL].visible) {
    const Control& scroll = w[MainControl::SCROLL1];
    if (scroll.requiredMark == kRequired && TrimBlanks(scroll.text).empty()) {
      ShowMessage(program, w[MainControl::XSCROLL].caption + " is a required field.");
      w.SetFocus(MainControl::SCROLL1);
      return false;
    }
  }
  return true;
}

}  // namespace qv
