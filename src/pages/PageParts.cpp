#include "pages/PageParts.h"

#include "model/FormSession.h"
#include "model/WindowModels.h"
#include "platform/Text.h"
#include "store/Script.h"

namespace qv::pages {

std::string ScriptValue(FormFiles files, std::string_view key) { return GetScriptValue(files, key); }

std::string PageScriptValue(FormFiles files, std::string_view suffix) {
  return ScriptValue(files, "F" + std::to_string(files.form.currentPage) + std::string(suffix));
}

std::string ShownPageScriptValue(FormFiles files, std::string_view suffix) {
  return ShownScriptValue(files, "F" + std::to_string(files.form.currentPage) + std::string(suffix));
}

void SetCaption(Control& c, std::string shown, std::string plain) {
  if (shown == plain)
    c.plain.caption.reset();
  else
    c.plain.caption = std::move(plain);
  c.caption = std::move(shown);
}

void ShowFormTitle(FormFiles files, Window& main) {
  main.caption = ShownScriptValue(files, "FormTitle");
  if (std::string plain = GetScriptValue(files, "FormTitle"); plain != main.caption)
    main.plainCaption = std::move(plain);
  else
    main.plainCaption.reset();
}

std::string ShownInstruction(FormFiles files, int page) {
  return ShownScriptValue(files, "I" + std::to_string(page));
}

std::string PageKind(FormFiles files) { return ToUpper(ListItem(PageScriptValue(files, "FIELD"), 1)); }

std::optional<MainControl> FrameOfKind(std::string_view upperKind) {
  if (upperKind == "EDITS") return MainControl::EditGroup;
  if (upperKind == "SCROLL") return MainControl::NotesGroup;
  if (upperKind == "RADIOS") return MainControl::OptionGroup;
  if (upperKind == "CHECKS") return MainControl::CheckGroup;
  if (upperKind == "LISTS") return MainControl::ListGroup;
  if (upperKind == "EDITLISTS") return MainControl::EditListGroup;
  if (upperKind == "FILES") return MainControl::FilesGroup;
  return std::nullopt;
}

FieldSlots CollectFieldSlots(std::string_view switchList, std::string_view labelList) {
  FieldSlots slots;
  for (int i = 1; i <= 6; ++i) {
    slots.switches[i] = ListItem(switchList, i);
    // Slot 0 is empty, so an empty first item ends the loop at once. With distinct labels, switch
    // items 1, 2, 2 fill slots 1 and 2 and leave slot 3 cleared.
    if (slots.switches[i] == slots.switches[i - 1]) {
      slots.switches[i].clear();
      break;
    }
    slots.labels[i] = ListItem(labelList, i);
    if (slots.labels[i] == slots.labels[i - 1]) {
      slots.labels[i].clear();
      break;
    }
  }
  return slots;
}

int ControlNumber(std::string_view item) {
  // The length check turns "12" and " 1" into 0, so callers must treat 0 as no control.
  if (item.size() == 1 && item[0] >= '1' && item[0] <= '6') return item[0] - '0';
  return 0;
}

void ClearRequiredMarks(WindowModels& windows) {
  Window& w = windows.mainWindow;
  for (int k = 1; k <= 6; ++k) w[EditField(k)].required = false;
  w[MainControl::Notes].required = false;
  for (int k = 1; k <= 2; ++k) w[ListField(k)].required = w[EditListField(k)].required = false;
  w[MainControl::CheckGroup].required = false;
  w[MainControl::FileList].required = false;
}

}  // namespace qv::pages
