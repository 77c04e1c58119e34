#pragma once
// Which controls each window has. One table per window gives every control its
// place in the window's control order, its name (the object name of its widget,
// which assistive tools and the window tests find it by), its kind, the frame,
// picture box or menu that holds it and its place in the Tab order. The window
// models are built from these tables and code reaches a control through its
// enumerator, so a control renamed or taken away fails the build, not a click.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/Control.h"
#include "platform/Ui.h"

namespace qv {

// The main window. The first 74 are the designed controls: a field's place is part
// of the scratch store's and data files' keys, so the order never changes.
// Commands added since come after them.
enum class MainControl {
  lblEditList2,
  lblEditList1,
  EDITLIST2,
  EDITLIST1,
  EDITLISTS,
  lblList2,
  lblList1,
  LIST2,
  LIST1,
  LISTS,
  StatusBar1,
  CHECKS,
  CHECK6,
  CHECK5,
  CHECK4,
  CHECK3,
  CHECK2,
  CHECK1,
  RADIOS,
  RADIO6,
  RADIO5,
  RADIO4,
  RADIO3,
  RADIO2,
  RADIO1,
  XSCROLL,
  SCROLL1,
  EDITS,
  EDIT6,
  EDIT3,
  EDIT5,
  EDIT2,
  EDIT4,
  EDIT1,
  lblEdit6,
  lblEdit3,
  lblEdit5,
  lblEdit2,
  lblEdit4,
  lblEdit1,
  INSTRUCT,
  HOLDER,
  btnExit,
  btnNext,
  btnBack,
  UNI,
  Message,
  Session,
  mnuFile,
  mnuNew,
  dFile0,
  mnuOpen2,
  dFile10,
  mnuOpen,
  mnuSaveAs,
  dFile1,
  mnuPreferences,
  dFile2,
  mnuPrint,
  dFile3,
  mnuSubmit,
  dFile4,
  mnuExit,
  mnuEdit,
  mnuUndo,
  dEdit1,
  mnuCut,
  mnuCopy,
  mnuPaste,
  mnuClear,
  mnuHelp,
  mnuContents,
  dHelp1,
  mnuAbout,
  // Added after the first design; each is shown in its menu after the item its
  // `menuAfter` names.
  mnuSendOutbox,
  mnuRecover,
};
enum class SplashControl { TITLEBMP };
// btnCancel came after the first design: it stops long work (a mail conversation,
// a print job's hand-over) while that runs, and is disabled otherwise.
enum class ProgressControl { Updater, ProgressBar1, btnCancel };
enum class PrefsControl {
  Frame1,
  autofill,
  xField,
  xValue,
  Command1,
  Command2,
  Command3,
  Label1,
  Label2,
  Frame2,
  xfsize,
  btnOK,
};
enum class AboutControl {
  Command1,
  Picture1,
  lblProductName,
  lblLegalCopyright,
  lblFileDescription,
  lblAppRevision,
  lblIcon,
  Line1,
  lblComment,
};

template <class Id>
struct ControlSpec {
  Id id;
  std::string_view name;
  ControlKind kind;
  std::optional<Id> parent;  // the frame, picture box or top menu; none: the window
  int tab = -1;              // place in the Tab order; -1: Tab does not stop there
  std::optional<Id> label;   // the label whose caption names this field to the user
};

template <class Id>
constexpr int Index(Id id) {
  return static_cast<int>(id);
}

// Each row names its enumerator once; the name shown is the enumerator's own.
#define QV_ROW(Enum, name, kind, ...) \
  ControlSpec<Enum> { Enum::name, #name, ControlKind::kind, __VA_ARGS__ }

inline constexpr auto kMainControls = [] {
  using M = MainControl;
  constexpr std::optional<M> top;
  return std::to_array<ControlSpec<M>>({
      QV_ROW(M, lblEditList2, Label, M::EDITLISTS),
      QV_ROW(M, lblEditList1, Label, M::EDITLISTS),
      QV_ROW(M, EDITLIST2, ComboBox, M::EDITLISTS, 22, M::lblEditList2),
      QV_ROW(M, EDITLIST1, ComboBox, M::EDITLISTS, 21, M::lblEditList1),
      QV_ROW(M, EDITLISTS, Frame, top),
      QV_ROW(M, lblList2, Label, M::LISTS),
      QV_ROW(M, lblList1, Label, M::LISTS),
      QV_ROW(M, LIST2, ComboBox, M::LISTS, 20, M::lblList2),
      QV_ROW(M, LIST1, ComboBox, M::LISTS, 19, M::lblList1),
      QV_ROW(M, LISTS, Frame, top),
      QV_ROW(M, StatusBar1, StatusBar, top),
      QV_ROW(M, CHECKS, Frame, top),
      QV_ROW(M, CHECK6, CheckBox, M::CHECKS, 18),
      QV_ROW(M, CHECK5, CheckBox, M::CHECKS, 17),
      QV_ROW(M, CHECK4, CheckBox, M::CHECKS, 16),
      QV_ROW(M, CHECK3, CheckBox, M::CHECKS, 15),
      QV_ROW(M, CHECK2, CheckBox, M::CHECKS, 14),
      QV_ROW(M, CHECK1, CheckBox, M::CHECKS, 13),
      QV_ROW(M, RADIOS, Frame, top),
      QV_ROW(M, RADIO6, OptionButton, M::RADIOS, 12),
      QV_ROW(M, RADIO5, OptionButton, M::RADIOS, 11),
      QV_ROW(M, RADIO4, OptionButton, M::RADIOS, 10),
      QV_ROW(M, RADIO3, OptionButton, M::RADIOS, 9),
      QV_ROW(M, RADIO2, OptionButton, M::RADIOS, 8),
      QV_ROW(M, RADIO1, OptionButton, M::RADIOS, 7),
      QV_ROW(M, XSCROLL, Frame, top),
      QV_ROW(M, SCROLL1, TextBox, M::XSCROLL, 6),
      QV_ROW(M, EDITS, Frame, top),
      QV_ROW(M, EDIT6, TextBox, M::EDITS, 5, M::lblEdit6),
      QV_ROW(M, EDIT3, TextBox, M::EDITS, 2, M::lblEdit3),
      QV_ROW(M, EDIT5, TextBox, M::EDITS, 4, M::lblEdit5),
      QV_ROW(M, EDIT2, TextBox, M::EDITS, 1, M::lblEdit2),
      QV_ROW(M, EDIT4, TextBox, M::EDITS, 3, M::lblEdit4),
      QV_ROW(M, EDIT1, TextBox, M::EDITS, 0, M::lblEdit1),
      QV_ROW(M, lblEdit6, Label, M::EDITS),
      QV_ROW(M, lblEdit3, Label, M::EDITS),
      QV_ROW(M, lblEdit5, Label, M::EDITS),
      QV_ROW(M, lblEdit2, Label, M::EDITS),
      QV_ROW(M, lblEdit4, Label, M::EDITS),
      QV_ROW(M, lblEdit1, Label, M::EDITS),
      QV_ROW(M, INSTRUCT, Label, top),
      QV_ROW(M, HOLDER, PictureBox, top),
      QV_ROW(M, btnExit, CommandButton, top, 25),
      QV_ROW(M, btnNext, CommandButton, top, 23),
      QV_ROW(M, btnBack, CommandButton, top, 24),
      QV_ROW(M, UNI, CommonDialog, top),
      QV_ROW(M, Message, MailMessage, top),
      QV_ROW(M, Session, MailSession, top),
      QV_ROW(M, mnuFile, Menu, top),
      QV_ROW(M, mnuNew, Menu, M::mnuFile),
      QV_ROW(M, dFile0, Menu, M::mnuFile),
      QV_ROW(M, mnuOpen2, Menu, M::mnuFile),
      QV_ROW(M, dFile10, Menu, M::mnuFile),
      QV_ROW(M, mnuOpen, Menu, M::mnuFile),
      QV_ROW(M, mnuSaveAs, Menu, M::mnuFile),
      QV_ROW(M, dFile1, Menu, M::mnuFile),
      QV_ROW(M, mnuPreferences, Menu, M::mnuFile),
      QV_ROW(M, dFile2, Menu, M::mnuFile),
      QV_ROW(M, mnuPrint, Menu, M::mnuFile),
      QV_ROW(M, dFile3, Menu, M::mnuFile),
      QV_ROW(M, mnuSubmit, Menu, M::mnuFile),
      QV_ROW(M, dFile4, Menu, M::mnuFile),
      QV_ROW(M, mnuExit, Menu, M::mnuFile),
      QV_ROW(M, mnuEdit, Menu, top),
      QV_ROW(M, mnuUndo, Menu, M::mnuEdit),
      QV_ROW(M, dEdit1, Menu, M::mnuEdit),
      QV_ROW(M, mnuCut, Menu, M::mnuEdit),
      QV_ROW(M, mnuCopy, Menu, M::mnuEdit),
      QV_ROW(M, mnuPaste, Menu, M::mnuEdit),
      QV_ROW(M, mnuClear, Menu, M::mnuEdit),
      QV_ROW(M, mnuHelp, Menu, top),
      QV_ROW(M, mnuContents, Menu, M::mnuHelp),
      QV_ROW(M, dHelp1, Menu, M::mnuHelp),
      QV_ROW(M, mnuAbout, Menu, M::mnuHelp),
      QV_ROW(M, mnuSendOutbox, Menu, M::mnuFile),
      QV_ROW(M, mnuRecover, Menu, M::mnuFile),
  });
}();

inline constexpr auto kSplashControls = std::to_array<ControlSpec<SplashControl>>({
    QV_ROW(SplashControl, TITLEBMP, PictureBox, std::nullopt),
});

inline constexpr auto kProgressControls = std::to_array<ControlSpec<ProgressControl>>({
    QV_ROW(ProgressControl, Updater, Label, std::nullopt),
    QV_ROW(ProgressControl, ProgressBar1, ProgressBar, std::nullopt),
    QV_ROW(ProgressControl, btnCancel, CommandButton, std::nullopt, 0),
});

inline constexpr auto kPrefsControls = [] {
  using P = PrefsControl;
  return std::to_array<ControlSpec<P>>({
      QV_ROW(P, Frame1, Frame, std::nullopt),
      QV_ROW(P, autofill, ListBox, P::Frame1, 0),
      QV_ROW(P, xField, TextBox, P::Frame1, 1, P::Label1),
      QV_ROW(P, xValue, TextBox, P::Frame1, 2, P::Label2),
      QV_ROW(P, Command1, CommandButton, P::Frame1, 3),
      QV_ROW(P, Command2, CommandButton, P::Frame1, 4),
      QV_ROW(P, Command3, CommandButton, P::Frame1, 5),
      QV_ROW(P, Label1, Label, P::Frame1),
      QV_ROW(P, Label2, Label, P::Frame1),
      QV_ROW(P, Frame2, Frame, std::nullopt),
      QV_ROW(P, xfsize, ComboBox, P::Frame2, 6),
      QV_ROW(P, btnOK, CommandButton, std::nullopt, 7),
  });
}();

inline constexpr auto kAboutControls = [] {
  using A = AboutControl;
  return std::to_array<ControlSpec<A>>({
      QV_ROW(A, Command1, CommandButton, std::nullopt, 0),
      QV_ROW(A, Picture1, PictureBox, std::nullopt),
      QV_ROW(A, lblProductName, Label, A::Picture1),
      QV_ROW(A, lblLegalCopyright, Label, A::Picture1),
      QV_ROW(A, lblFileDescription, Label, A::Picture1),
      QV_ROW(A, lblAppRevision, Label, A::Picture1),
      QV_ROW(A, lblIcon, Image, A::Picture1),
      QV_ROW(A, Line1, Line, A::Picture1),
      QV_ROW(A, lblComment, Label, A::Picture1),
  });
}();

#undef QV_ROW

// The designed controls of the main window; menu commands added since follow them.
inline constexpr int kMainControlCount = Index(MainControl::mnuAbout) + 1;
static_assert(kMainControlCount == 74, "a field's place is part of the stored keys");

// Whether an enumeration names the controls of a window, and which window.
template <class Id>
inline constexpr bool kIsControlId = false;
template <>
inline constexpr bool kIsControlId<MainControl> = true;
template <>
inline constexpr bool kIsControlId<SplashControl> = true;
template <>
inline constexpr bool kIsControlId<ProgressControl> = true;
template <>
inline constexpr bool kIsControlId<PrefsControl> = true;
template <>
inline constexpr bool kIsControlId<AboutControl> = true;
template <class Id>
inline constexpr WindowId kWindowOf = WindowId::Main;
template <>
inline constexpr WindowId kWindowOf<SplashControl> = WindowId::Splash;
template <>
inline constexpr WindowId kWindowOf<ProgressControl> = WindowId::Progress;
template <>
inline constexpr WindowId kWindowOf<PrefsControl> = WindowId::Prefs;
template <>
inline constexpr WindowId kWindowOf<AboutControl> = WindowId::About;

// The table of a window's controls, by the type of its enumerators.
template <class Id>
constexpr const auto& ControlsOf();
template <>
constexpr const auto& ControlsOf<MainControl>() {
  return kMainControls;
}
template <>
constexpr const auto& ControlsOf<SplashControl>() {
  return kSplashControls;
}
template <>
constexpr const auto& ControlsOf<ProgressControl>() {
  return kProgressControls;
}
template <>
constexpr const auto& ControlsOf<PrefsControl>() {
  return kPrefsControls;
}
template <>
constexpr const auto& ControlsOf<AboutControl>() {
  return kAboutControls;
}

template <class Id>
constexpr const ControlSpec<Id>& SpecOf(Id id) {
  return ControlsOf<Id>()[static_cast<std::size_t>(id)];
}
template <class Id>
constexpr std::string_view NameOf(Id id) {
  return SpecOf(id).name;
}

// Every row stands at its own place, names are unique, a parent is a frame, a
// picture box or a top menu, a field's label is a label, and the Tab stops run
// 0, 1, 2, ... without a gap.
template <class Table>
constexpr bool WellFormed(const Table& table) {
  int tabs = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& row = table[i];
    if (static_cast<std::size_t>(row.id) != i) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (table[j].name == row.name) return false;
    if (row.parent) {
      const ControlKind holder = table[static_cast<std::size_t>(*row.parent)].kind;
      if (holder != ControlKind::Frame && holder != ControlKind::PictureBox && holder != ControlKind::Menu)
        return false;
    }
    if (row.label && table[static_cast<std::size_t>(*row.label)].kind != ControlKind::Label) return false;
    if (row.tab >= 0) ++tabs;
  }
  for (int t = 0; t < tabs; ++t) {
    int found = 0;
    for (const auto& row : table) found += row.tab == t;
    if (found != 1) return false;
  }
  return true;
}
static_assert(WellFormed(kMainControls));
static_assert(WellFormed(kSplashControls));
static_assert(WellFormed(kProgressControls));
static_assert(WellFormed(kPrefsControls));
static_assert(WellFormed(kAboutControls));

// The numbered field groups of the main window, by their number k = 1 to 6
// (LIST and EDITLIST 1 and 2 only).
namespace fields {
inline constexpr std::array kEdit = {MainControl::EDIT1, MainControl::EDIT2, MainControl::EDIT3,
                                     MainControl::EDIT4, MainControl::EDIT5, MainControl::EDIT6};
inline constexpr std::array kRadio = {MainControl::RADIO1, MainControl::RADIO2, MainControl::RADIO3,
                                      MainControl::RADIO4, MainControl::RADIO5, MainControl::RADIO6};
inline constexpr std::array kCheck = {MainControl::CHECK1, MainControl::CHECK2, MainControl::CHECK3,
                                      MainControl::CHECK4, MainControl::CHECK5, MainControl::CHECK6};
inline constexpr std::array kList = {MainControl::LIST1, MainControl::LIST2};
inline constexpr std::array kEditList = {MainControl::EDITLIST1, MainControl::EDITLIST2};
// The frames that show one kind of field each.
inline constexpr std::array kFrames = {MainControl::XSCROLL, MainControl::EDITS, MainControl::RADIOS,
                                       MainControl::CHECKS,  MainControl::LISTS, MainControl::EDITLISTS};
}  // namespace fields

constexpr MainControl EditField(int k) { return fields::kEdit.at(k - 1); }
constexpr MainControl RadioField(int k) { return fields::kRadio.at(k - 1); }
constexpr MainControl CheckField(int k) { return fields::kCheck.at(k - 1); }
constexpr MainControl ListField(int k) { return fields::kList.at(k - 1); }
constexpr MainControl EditListField(int k) { return fields::kEditList.at(k - 1); }
// The label that names a field of the main window.
constexpr MainControl LabelOf(MainControl field) { return SpecOf(field).label.value(); }
static_assert(LabelOf(MainControl::EDIT4) == MainControl::lblEdit4);

// What the Qt layer, which sees every window alike, reads of a window's table:
// the control at a place of its control order, its Tab position (-1: none) and
// the place of the label that names it (-1: none).
int TabPositionOf(WindowId window, int index);
int LabelIndexOf(WindowId window, int index);
// The controls of a window that Tab stops at, in Tab order.
std::vector<int> TabOrderOf(WindowId window);

// A main-window control by its name, for names that come from outside the code
// (a widget's object name); nothing for a name the window does not have.
std::optional<MainControl> MainControlNamed(std::string_view name);

}  // namespace qv
