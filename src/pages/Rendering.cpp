// ShowPageFields: which controls of the page's field group are used, and how
// they are labelled.
#include <array>

#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "store/Script.h"

namespace qv {
namespace {

// A switch item names a control only when written exactly "1" to "6".
int ControlNumber(const std::string& item) {
  if (item.size() == 1 && item[0] >= '1' && item[0] <= '6') return item[0] - '0';
  return 0;
}

void ShowControl(Control& c) {
  c.enabled = true;
  c.visible = true;
}

}  // namespace

void ShowPageFields(Program& program) {
  using namespace pages;
  const std::string kind = PageKind(program);
  const std::string switchList = PageScriptValue(program, "SWITCH");
  const std::string labelList = PageScriptValue(program, "LABELS");

  // Both lists end at their first item that repeats the one before it; the
  // label list ends the collection too, keeping the switch item it stopped at.
  std::array<std::string, 7> switches, labels;
  for (int i = 1; i <= 6; ++i) {
    switches[i] = ListItem(switchList, i);
    if (switches[i] == switches[i - 1]) {
      switches[i].clear();
      break;
    }
    labels[i] = ListItem(labelList, i);
    if (labels[i] == labels[i - 1]) {
      labels[i].clear();
      break;
    }
  }

  Window& w = program.frmMain;
  for (int i = 1; i <= 6; ++i) {
    const int k = ControlNumber(switches[i]);
    if (k == 0) continue;
    std::string label = labels[i];
    const bool starred = !label.empty() && label[0] == '*';
    if (kind == "EDITS") {
      Control& caption = w[EditLabelName(k)];
      ShowControl(caption);
      if (starred) label.erase(0, 1);
      w[Numbered("EDIT", k)].tag = starred ? std::string(kRequired) : std::string();
      ShowControl(w[Numbered("EDIT", k)]);
      caption.caption = label;
    } else if (kind == "SCROLL") {
      if (k != 1) continue;
      Control& scroll = w["SCROLL1"];
      ShowControl(scroll);
      scroll.requiredMark = starred ? std::string(kRequired) : std::string();
    } else if (kind == "RADIOS" || kind == "CHECKS") {
      Control& c = w[Numbered(kind == "RADIOS" ? "RADIO" : "CHECK", k)];
      ShowControl(c);
      c.caption = label;
    } else if (kind == "LISTS" || kind == "EDITLISTS") {
      if (k > 2) continue;
      const std::string stem = kind == "LISTS" ? "List" : "EditList";
      ShowControl(w[Numbered(kind == "LISTS" ? "LIST" : "EDITLIST", k)]);
      Control& caption = w[Numbered("lbl" + stem, k)];
      ShowControl(caption);
      caption.caption = label;
    }
  }
}

}  // namespace qv
