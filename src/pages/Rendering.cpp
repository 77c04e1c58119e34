// ShowPageFields: which controls of the page's field group are used, and how
// they are labelled.
#include <array>

#include "model/WindowModels.h"
#include "pages/PageParts.h"
#include "pages/FieldTypes.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "store/Script.h"

namespace qv {
namespace {

void ShowControl(Control& c) {
  c.enabled = true;
  c.visible = true;
}

// What the page asks of text field k's value. An unknown type asks nothing more
// than text does: the checker names it.
FieldRule RuleOf(FormFiles files, const std::string& k) {
  using pages::PageScriptValue;
  FieldRule rule;
  rule.type = FieldTypeNamed(PageScriptValue(files, "TYPE" + k)).value_or(FieldRule::Type::Text);
  rule.min = PageScriptValue(files, "MIN" + k);
  rule.max = PageScriptValue(files, "MAX" + k);
  rule.pattern = PageScriptValue(files, "PATTERN" + k);
  rule.message = pages::ShownPageScriptValue(files, "MESSAGE" + k);
  return rule;
}

}  // namespace

void ShowPageFields(FormView view) {
  using namespace pages;
  const std::string kind = PageKind(view);
  const std::string switchList = PageScriptValue(view, "SWITCH");
  const std::string labelList = PageScriptValue(view, "LABELS");

  const FieldSlots slots = CollectFieldSlots(switchList, labelList);
  const auto& switches = slots.switches;
  const auto& labels = slots.labels;
  // The plain labels decide which fields there are and which are required; a
  // translation gives the words shown, item by item, the plain one where it ends.
  const std::string shownLabelList = ShownPageScriptValue(view, "LABELS");
  std::array<std::string, 7> written, shownLabels;
  for (int i = 1, ended = shownLabelList == labelList; i <= 6; ++i) {
    if (!ended) {
      written[i] = ListItem(shownLabelList, i);
      ended = i > 1 && written[i] == written[i - 1];
    }
    shownLabels[i] = ended || written[i].empty() ? labels[i] : written[i];
  }

  // A page that asks for an answer (REQUIRED=Yes): a box ticked on a check-box
  // page, a choice in each list whose label is starred.
  const bool answerRequired = ToUpper(PageScriptValue(view, "REQUIRED")) == "YES";

  Window& w = view.windows.mainWindow;
  // The attachment list is the page's one field, whatever the switch list says; a
  // starred first label asks for at least one file.
  if (kind == "FILES") {
    for (MainControl c : {MainControl::FileList, MainControl::AddFileButton, MainControl::RemoveFileButton})
      ShowControl(w[c]);
    const std::string first = ListItem(labelList, 1);
    w[MainControl::FileList].required = !first.empty() && first[0] == '*';
    w[MainControl::FileList].hint = TrimBlanks(ShownPageScriptValue(view, "HINT1"));
    return;
  }
  for (int i = 1; i <= 6; ++i) {
    const int k = ControlNumber(switches[i]);
    if (k == 0) continue;
    // A control's own label key holds what a list item cannot (a comma); copies of
    // the program that know no such key show the item of the label list instead.
    const std::string own = PageScriptValue(view, "LABEL" + switches[i]);
    std::string label = own.empty() ? labels[i] : own;
    const std::string shownOwn = ShownPageScriptValue(view, "LABEL" + switches[i]);
    std::string shown = !shownOwn.empty() ? shownOwn : own.empty() ? shownLabels[i] : own;
    const bool starred = !label.empty() && label[0] == '*';
    // The star marks a required field in the plain label; a translation may repeat it.
    auto unstar = [&] {
      label.erase(0, 1);
      if (!shown.empty() && shown[0] == '*') shown.erase(0, 1);
    };
    if (kind == "EDITS") {
      Control& caption = w[LabelOf(EditField(k))];
      ShowControl(caption);
      if (starred) unstar();
      w[EditField(k)].required = starred;
      w[EditField(k)].rule = RuleOf(view, switches[i]);
      w[EditField(k)].hint = TrimBlanks(ShownPageScriptValue(view, "HINT" + switches[i]));
      ShowControl(w[EditField(k)]);
      SetCaption(caption, shown, label);
    } else if (kind == "SCROLL") {
      if (k != 1) continue;
      Control& scroll = w[MainControl::Notes];
      ShowControl(scroll);
      scroll.required = starred;
      scroll.hint = TrimBlanks(ShownPageScriptValue(view, "HINT1"));
    } else if (kind == "RADIOS" || kind == "CHECKS") {
      Control& c = w[kind == "RADIOS" ? RadioField(k) : CheckField(k)];
      ShowControl(c);
      SetCaption(c, shown, label);
      if (kind == "CHECKS" && answerRequired) w[MainControl::CheckGroup].required = true;
    } else if (kind == "LISTS" || kind == "EDITLISTS") {
      if (k > 2) continue;
      const MainControl list = kind == "LISTS" ? ListField(k) : EditListField(k);
      ShowControl(w[list]);
      w[list].hint = TrimBlanks(ShownPageScriptValue(view, "HINT" + switches[i]));
      if (answerRequired && starred) {
        unstar();
        w[list].required = true;
      }
      Control& caption = w[LabelOf(list)];
      ShowControl(caption);
      SetCaption(caption, shown, label);
    }
  }
}

}  // namespace qv
