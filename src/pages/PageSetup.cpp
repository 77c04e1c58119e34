// Wiping the field area between pages and setting up the frame, lists and
// instruction of the page reached.
#include <array>

#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "store/Script.h"

namespace qv {
namespace {

constexpr std::array<std::string_view, 6> kFrames = {"EDITS", "XSCROLL", "RADIOS",
                                                      "CHECKS", "LISTS", "EDITLISTS"};

// Frames are placed below the instruction line, in the main window's own scale.
constexpr double kFrameTop = 1125, kFrameLeft = 3182;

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
      return c.name == "HOLDER" || c.name == "INSTRUCT";
  }
}

}  // namespace

void ResetFieldGroups(Program& program) {
  Window& w = program.frmMain;
  for (std::string_view frame : kFrames) w[frame].visible = false;
  for (Control& c : w.controls) {
    if (KeptByReset(c)) continue;
    c.visible = false;
    if (c.HasValue()) c.value = 0;
    if (c.HasCaption()) c.caption.clear();
    if (c.HasText()) c.text.clear();
    if (c.HasItems()) {
      c.items.clear();
      c.listIndex = -1;
    }
    c.enabled = false;
  }
  for (std::string_view frame : kFrames) w[frame].enabled = false;
}

void FillPageLists(Program& program) {
  using namespace pages;
  const std::string kind = PageKind(program);
  if (kind != "LISTS" && kind != "EDITLISTS") return;
  Window& w = program.frmMain;
  for (int k = 1; k <= 2; ++k) {
    const std::string list = PageScriptValue(program, "LIST" + std::to_string(k));
    std::array<std::string, 21> slots;
    int count = 0;
    for (int i = 1; i <= 20; ++i) {
      slots[i] = ListItem(list, i);
      if (slots[i] == slots[i - 1]) break;
      count = i;
    }
    Control& drop = w[Numbered("LIST", k)];
    Control& edit = w[Numbered("EDITLIST", k)];
    if (count > 0) {
      drop.items.push_back("N/A");
      edit.items.push_back("N/A");
    }
    for (int i = 1; i <= count; ++i) {
      drop.items.push_back(slots[i]);
      edit.items.push_back(slots[i]);
    }
  }
  for (std::string_view name : {"LIST1", "EDITLIST1", "LIST2", "EDITLIST2"}) {
    Control& c = w[name];
    if (c.listIndex < 0 && !c.items.empty()) {
      c.listIndex = 0;
      c.text = c.items[0];
    }
  }
}

void ShowInstructionAndFrame(Program& program) {
  using namespace pages;
  Window& w = program.frmMain;
  Control& instruct = w["INSTRUCT"];
  instruct.enabled = true;
  instruct.visible = true;
  instruct.caption = TrimBlanks(ScriptValue(program, "I" + std::to_string(program.CurrentPage)));

  const std::string field = PageScriptValue(program, "FIELD");
  const std::string kind = ToUpper(TrimBlanks(ListItem(field, 1)));
  const std::string title = TrimBlanks(ListItem(field, 2));
  const std::string_view frameName = FrameOfKind(kind);
  if (frameName.empty()) return;
  Control& frame = w[frameName];
  frame.enabled = true;
  frame.top = kFrameTop;
  frame.left = kFrameLeft;
  frame.caption = title;
}

void ShowPageFrame(Program& program) {
  using namespace pages;
  Window& w = program.frmMain;
  const std::string kind = PageKind(program);
  if (kind == "EDITS") {
    w["EDITS"].visible = true;
    w.SetFocus("EDIT1");
  } else if (kind == "SCROLL") {
    w["XSCROLL"].visible = true;
    w.SetFocus("SCROLL1");
  } else if (kind == "LISTS" || kind == "EDITLISTS") {
    Control& frame = w[kind];
    frame.enabled = true;
    frame.visible = true;
  } else if (kind == "RADIOS") {
    w["RADIOS"].visible = true;
  } else if (kind == "CHECKS") {
    w["CHECKS"].visible = true;
    w.SetFocus("CHECK1");
  }
}

}  // namespace qv
