// Wiping the field area between pages and setting up the frame, lists and
// instruction of the page reached.
#include <array>

#include "model/FormSession.h"
#include "model/WindowModels.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "store/ListFile.h"
#include "store/Script.h"

namespace qv {
namespace {

// Frames are placed below the instruction line, in pixels.
constexpr double kFrameTop = 75, kFrameLeft = 210;

// Controls the reset leaves alone: the buttons, menus, page picture, status bar,
// service controls and the instruction line.
bool KeptByReset(const Control& c) {
  switch (c.kind) {
    case ControlKind::CommandButton:
    case ControlKind::Menu:
    case ControlKind::StatusBar:
    case ControlKind::CommonDialog:
    case ControlKind::MailMessage:
    case ControlKind::MailSession:
      return true;
    default:
      return c.index == Index(MainControl::PagePicture) || c.index == Index(MainControl::Instruction);
  }
}

}  // namespace

void ResetFieldGroups(WindowModels& windows) {
  Window& w = windows.mainWindow;
  for (MainControl frame : fields::kFrames) w[frame].visible = false;
  for (Control& c : w.controls) {
    if (KeptByReset(c)) continue;
    c.visible = false;
    if (c.HasValue()) c.value = 0;
    if (c.HasCaption()) c.caption.clear();
    c.plain = {};
    if (c.HasText()) c.text.clear();
    c.rule = {};
    c.hint.clear();
    c.problem.clear();
    if (c.HasItems()) {
      c.items.clear();
      c.listIndex = -1;
    }
    c.files.clear();
    c.enabled = false;
  }
  // The attachment list's buttons belong to its page alone, unlike the window's.
  for (MainControl button : {MainControl::AddFileButton, MainControl::RemoveFileButton})
    w[button].visible = w[button].enabled = false;
  for (MainControl frame : fields::kFrames) w[frame].enabled = false;
}

void FillPageLists(FormView view) {
  using namespace pages;
  const std::string kind = PageKind(view);
  if (kind != "LISTS" && kind != "EDITLISTS") return;
  Window& w = view.windows.mainWindow;
  for (int k = 1; k <= 2; ++k) {
    std::vector<std::string> choices;
    // A list file the page names gives every line of it; one that gives nothing
    // leaves the list to LIST<k>, as copies that know no list files read it.
    if (const std::string file = PageScriptValue(view, "LISTFILE" + std::to_string(k)); !file.empty()) {
      ListFile read = ReadListFile(ResolvePicturePath(view, file));
      if (!read.problem)
        for (ListFile::Choice& c : read.choices) choices.push_back(std::move(c.text));
    }
    // The plain list decides how many entries there are, so that a position means
    // one choice in every language; a translation gives the words shown for them,
    // the plain word where it gives none.
    std::vector<std::string> plain;
    if (choices.empty()) {
      const std::string list = PageScriptValue(view, "LIST" + std::to_string(k));
      const std::string shown = ShownPageScriptValue(view, "LIST" + std::to_string(k));
      std::array<std::string, 21> slots, words;
      bool wordsEnded = shown == list;
      for (int i = 1; i <= 20; ++i) {
        slots[i] = ListItem(list, i);
        if (slots[i] == slots[i - 1]) break;
        if (!wordsEnded) {
          words[i] = ListItem(shown, i);
          wordsEnded = words[i] == words[i - 1];
        }
        std::string word = wordsEnded || words[i].empty() ? slots[i] : words[i];
        plain.push_back(slots[i]);
        choices.push_back(std::move(word));
      }
      if (plain == choices) plain.clear();
    }
    Control& drop = w[ListField(k)];
    Control& edit = w[EditListField(k)];
    if (!choices.empty()) {
      drop.items.push_back("N/A");
      edit.items.push_back("N/A");
    }
    drop.items.insert(drop.items.end(), choices.begin(), choices.end());
    edit.items.insert(edit.items.end(), choices.begin(), choices.end());
    if (!plain.empty()) {
      plain.insert(plain.begin(), "N/A");
      drop.plain.items = edit.plain.items = plain;
    }
  }
  for (MainControl list :
       {MainControl::List1, MainControl::EditList1, MainControl::List2, MainControl::EditList2}) {
    Control& c = w[list];
    if (c.listIndex < 0 && !c.items.empty()) {
      c.listIndex = 0;
      c.text = c.items[0];
    }
  }
}

void ShowInstructionAndFrame(FormView view) {
  using namespace pages;
  Window& w = view.windows.mainWindow;
  Control& instruct = w[MainControl::Instruction];
  instruct.enabled = true;
  instruct.visible = true;
  instruct.caption = TrimBlanks(ShownInstruction(view, view.form.currentPage));

  // A translated F<n>FIELD is written as the plain one; its kind is the plain key's.
  const std::string field = PageScriptValue(view, "FIELD");
  const std::string kind = ToUpper(TrimBlanks(ListItem(field, 1)));
  const std::string title = TrimBlanks(ListItem(field, 2));
  const std::string shownTitle = TrimBlanks(ListItem(ShownPageScriptValue(view, "FIELD"), 2));
  const std::optional<MainControl> frameId = FrameOfKind(kind);
  if (!frameId) return;
  Control& frame = w[*frameId];
  frame.enabled = true;
  frame.top = kFrameTop;
  frame.left = kFrameLeft;
  SetCaption(frame, shownTitle.empty() ? title : shownTitle, title);
}

void ShowPageFrame(FormView view) {
  using namespace pages;
  Window& w = view.windows.mainWindow;
  const std::string kind = PageKind(view);
  if (kind == "EDITS") {
    w[MainControl::EditGroup].visible = true;
  } else if (kind == "SCROLL") {
    w[MainControl::NotesGroup].visible = true;
  } else if (kind == "LISTS" || kind == "EDITLISTS") {
    Control& frame = w[kind == "LISTS" ? MainControl::ListGroup : MainControl::EditListGroup];
    frame.enabled = true;
    frame.visible = true;
  } else if (kind == "RADIOS") {
    w[MainControl::OptionGroup].visible = true;
  } else if (kind == "CHECKS") {
    w[MainControl::CheckGroup].visible = true;
  } else if (kind == "FILES") {
    w[MainControl::FilesGroup].visible = true;
  }
  FocusFirstField(view.windows);
}

void FocusFirstField(WindowModels& windows) {
  Window& w = windows.mainWindow;
  // Inside a group of options the keyboard lands on the chosen one, as Tab does.
  for (MainControl radio : fields::kRadio)
    if (w[radio].value != 0 && w.SetFocus(radio)) return;
  // The buttons come last in the Tab order, so the first stop that takes the focus
  // is the page's first field, or "Next >" on a page without one. Never Exit or
  // "< Back": Enter would press them.
  for (int index : TabOrderOf(WindowId::Main)) {
    if (index == Index(MainControl::BackButton) || index == Index(MainControl::ExitButton)) continue;
    if (w.SetFocusAt(index)) return;
  }
}

}  // namespace qv
