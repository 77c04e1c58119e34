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
  EditList2Label,
  EditList1Label,
  EditList2,
  EditList1,
  EditListGroup,
  List2Label,
  List1Label,
  List2,
  List1,
  ListGroup,
  StatusBar,
  CheckGroup,
  Check6,
  Check5,
  Check4,
  Check3,
  Check2,
  Check1,
  OptionGroup,
  Option6,
  Option5,
  Option4,
  Option3,
  Option2,
  Option1,
  NotesGroup,
  Notes,
  EditGroup,
  Edit6,
  Edit3,
  Edit5,
  Edit2,
  Edit4,
  Edit1,
  Edit6Label,
  Edit3Label,
  Edit5Label,
  Edit2Label,
  Edit4Label,
  Edit1Label,
  Instruction,
  PagePicture,
  ExitButton,
  NextButton,
  BackButton,
  FileDialog,
  MailMessage,
  MailSession,
  FileMenu,
  FreshFormMenu,
  FileSeparator1,
  OpenFormMenu,
  FileSeparator2,
  ImportDataMenu,
  ExportDataMenu,
  FileSeparator3,
  PreferencesMenu,
  FileSeparator4,
  PrintMenu,
  FileSeparator5,
  SubmitMenu,
  FileSeparator6,
  ExitMenu,
  EditMenu,
  UndoMenu,
  EditSeparator,
  CutMenu,
  CopyMenu,
  PasteMenu,
  DeleteMenu,
  HelpMenu,
  HelpContentsMenu,
  HelpSeparator,
  AboutMenu,
  // Added after the first design; each is shown in its menu after the item its
  // `menuAfter` names.
  SendOutboxMenu,
  RecoverMenu,
  // The review page's view of the form as it will be sent, with an Edit link for
  // each section (a form whose script says Review=Yes).
  ReviewText,
  // File > Outbox...: the forms waiting and sent, after Send Outbox.
  OutboxMenu,
};
enum class SplashControl { TitlePicture };
// btnCancel came after the first design: it stops long work (a mail conversation,
// a print job's hand-over) while that runs, and is disabled otherwise.
enum class ProgressControl { StatusText, ProgressBar, CancelButton };
enum class PrefsControl {
  AutoFillFrame,
  AutoFillList,
  FieldNameBox,
  FieldValueBox,
  AddButton,
  RemoveButton,
  ReplaceButton,
  FieldNameLabel,
  FieldValueLabel,
  FontFrame,
  FontSizeList,
  OkButton,
};
enum class AboutControl {
  OkButton,
  InfoPanel,
  ProductName,
  LegalCopyright,
  FileDescription,
  Version,
  Icon,
  Divider,
  Comment,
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
      QV_ROW(M, EditList2Label, Label, M::EditListGroup),
      QV_ROW(M, EditList1Label, Label, M::EditListGroup),
      QV_ROW(M, EditList2, ComboBox, M::EditListGroup, 22, M::EditList2Label),
      QV_ROW(M, EditList1, ComboBox, M::EditListGroup, 21, M::EditList1Label),
      QV_ROW(M, EditListGroup, Frame, top),
      QV_ROW(M, List2Label, Label, M::ListGroup),
      QV_ROW(M, List1Label, Label, M::ListGroup),
      QV_ROW(M, List2, ComboBox, M::ListGroup, 20, M::List2Label),
      QV_ROW(M, List1, ComboBox, M::ListGroup, 19, M::List1Label),
      QV_ROW(M, ListGroup, Frame, top),
      QV_ROW(M, StatusBar, StatusBar, top),
      QV_ROW(M, CheckGroup, Frame, top),
      QV_ROW(M, Check6, CheckBox, M::CheckGroup, 18),
      QV_ROW(M, Check5, CheckBox, M::CheckGroup, 17),
      QV_ROW(M, Check4, CheckBox, M::CheckGroup, 16),
      QV_ROW(M, Check3, CheckBox, M::CheckGroup, 15),
      QV_ROW(M, Check2, CheckBox, M::CheckGroup, 14),
      QV_ROW(M, Check1, CheckBox, M::CheckGroup, 13),
      QV_ROW(M, OptionGroup, Frame, top),
      QV_ROW(M, Option6, OptionButton, M::OptionGroup, 12),
      QV_ROW(M, Option5, OptionButton, M::OptionGroup, 11),
      QV_ROW(M, Option4, OptionButton, M::OptionGroup, 10),
      QV_ROW(M, Option3, OptionButton, M::OptionGroup, 9),
      QV_ROW(M, Option2, OptionButton, M::OptionGroup, 8),
      QV_ROW(M, Option1, OptionButton, M::OptionGroup, 7),
      QV_ROW(M, NotesGroup, Frame, top),
      QV_ROW(M, Notes, TextBox, M::NotesGroup, 6),
      QV_ROW(M, EditGroup, Frame, top),
      QV_ROW(M, Edit6, TextBox, M::EditGroup, 5, M::Edit6Label),
      QV_ROW(M, Edit3, TextBox, M::EditGroup, 2, M::Edit3Label),
      QV_ROW(M, Edit5, TextBox, M::EditGroup, 4, M::Edit5Label),
      QV_ROW(M, Edit2, TextBox, M::EditGroup, 1, M::Edit2Label),
      QV_ROW(M, Edit4, TextBox, M::EditGroup, 3, M::Edit4Label),
      QV_ROW(M, Edit1, TextBox, M::EditGroup, 0, M::Edit1Label),
      QV_ROW(M, Edit6Label, Label, M::EditGroup),
      QV_ROW(M, Edit3Label, Label, M::EditGroup),
      QV_ROW(M, Edit5Label, Label, M::EditGroup),
      QV_ROW(M, Edit2Label, Label, M::EditGroup),
      QV_ROW(M, Edit4Label, Label, M::EditGroup),
      QV_ROW(M, Edit1Label, Label, M::EditGroup),
      QV_ROW(M, Instruction, Label, top),
      QV_ROW(M, PagePicture, PictureBox, top),
      QV_ROW(M, ExitButton, CommandButton, top, 25),
      QV_ROW(M, NextButton, CommandButton, top, 23),
      QV_ROW(M, BackButton, CommandButton, top, 24),
      QV_ROW(M, FileDialog, CommonDialog, top),
      QV_ROW(M, MailMessage, MailMessage, top),
      QV_ROW(M, MailSession, MailSession, top),
      QV_ROW(M, FileMenu, Menu, top),
      QV_ROW(M, FreshFormMenu, Menu, M::FileMenu),
      QV_ROW(M, FileSeparator1, Menu, M::FileMenu),
      QV_ROW(M, OpenFormMenu, Menu, M::FileMenu),
      QV_ROW(M, FileSeparator2, Menu, M::FileMenu),
      QV_ROW(M, ImportDataMenu, Menu, M::FileMenu),
      QV_ROW(M, ExportDataMenu, Menu, M::FileMenu),
      QV_ROW(M, FileSeparator3, Menu, M::FileMenu),
      QV_ROW(M, PreferencesMenu, Menu, M::FileMenu),
      QV_ROW(M, FileSeparator4, Menu, M::FileMenu),
      QV_ROW(M, PrintMenu, Menu, M::FileMenu),
      QV_ROW(M, FileSeparator5, Menu, M::FileMenu),
      QV_ROW(M, SubmitMenu, Menu, M::FileMenu),
      QV_ROW(M, FileSeparator6, Menu, M::FileMenu),
      QV_ROW(M, ExitMenu, Menu, M::FileMenu),
      QV_ROW(M, EditMenu, Menu, top),
      QV_ROW(M, UndoMenu, Menu, M::EditMenu),
      QV_ROW(M, EditSeparator, Menu, M::EditMenu),
      QV_ROW(M, CutMenu, Menu, M::EditMenu),
      QV_ROW(M, CopyMenu, Menu, M::EditMenu),
      QV_ROW(M, PasteMenu, Menu, M::EditMenu),
      QV_ROW(M, DeleteMenu, Menu, M::EditMenu),
      QV_ROW(M, HelpMenu, Menu, top),
      QV_ROW(M, HelpContentsMenu, Menu, M::HelpMenu),
      QV_ROW(M, HelpSeparator, Menu, M::HelpMenu),
      QV_ROW(M, AboutMenu, Menu, M::HelpMenu),
      QV_ROW(M, SendOutboxMenu, Menu, M::FileMenu),
      QV_ROW(M, RecoverMenu, Menu, M::FileMenu),
      QV_ROW(M, ReviewText, Label, top, 26),
      QV_ROW(M, OutboxMenu, Menu, M::FileMenu),
  });
}();

inline constexpr auto kSplashControls = std::to_array<ControlSpec<SplashControl>>({
    QV_ROW(SplashControl, TitlePicture, PictureBox, std::nullopt),
});

inline constexpr auto kProgressControls = std::to_array<ControlSpec<ProgressControl>>({
    QV_ROW(ProgressControl, StatusText, Label, std::nullopt),
    QV_ROW(ProgressControl, ProgressBar, ProgressBar, std::nullopt),
    QV_ROW(ProgressControl, CancelButton, CommandButton, std::nullopt, 0),
});

inline constexpr auto kPrefsControls = [] {
  using P = PrefsControl;
  return std::to_array<ControlSpec<P>>({
      QV_ROW(P, AutoFillFrame, Frame, std::nullopt),
      QV_ROW(P, AutoFillList, ListBox, P::AutoFillFrame, 0),
      QV_ROW(P, FieldNameBox, TextBox, P::AutoFillFrame, 1, P::FieldNameLabel),
      QV_ROW(P, FieldValueBox, TextBox, P::AutoFillFrame, 2, P::FieldValueLabel),
      QV_ROW(P, AddButton, CommandButton, P::AutoFillFrame, 3),
      QV_ROW(P, RemoveButton, CommandButton, P::AutoFillFrame, 4),
      QV_ROW(P, ReplaceButton, CommandButton, P::AutoFillFrame, 5),
      QV_ROW(P, FieldNameLabel, Label, P::AutoFillFrame),
      QV_ROW(P, FieldValueLabel, Label, P::AutoFillFrame),
      QV_ROW(P, FontFrame, Frame, std::nullopt),
      QV_ROW(P, FontSizeList, ComboBox, P::FontFrame, 6),
      QV_ROW(P, OkButton, CommandButton, std::nullopt, 7),
  });
}();

inline constexpr auto kAboutControls = [] {
  using A = AboutControl;
  return std::to_array<ControlSpec<A>>({
      QV_ROW(A, OkButton, CommandButton, std::nullopt, 0),
      QV_ROW(A, InfoPanel, PictureBox, std::nullopt),
      QV_ROW(A, ProductName, Label, A::InfoPanel),
      QV_ROW(A, LegalCopyright, Label, A::InfoPanel),
      QV_ROW(A, FileDescription, Label, A::InfoPanel),
      QV_ROW(A, Version, Label, A::InfoPanel),
      QV_ROW(A, Icon, Image, A::InfoPanel),
      QV_ROW(A, Divider, Line, A::InfoPanel),
      QV_ROW(A, Comment, Label, A::InfoPanel),
  });
}();

#undef QV_ROW

// The designed controls of the main window; menu commands added since follow them.
inline constexpr int kMainControlCount = Index(MainControl::AboutMenu) + 1;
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
inline constexpr std::array kEdit = {MainControl::Edit1, MainControl::Edit2, MainControl::Edit3,
                                     MainControl::Edit4, MainControl::Edit5, MainControl::Edit6};
inline constexpr std::array kRadio = {MainControl::Option1, MainControl::Option2, MainControl::Option3,
                                      MainControl::Option4, MainControl::Option5, MainControl::Option6};
inline constexpr std::array kCheck = {MainControl::Check1, MainControl::Check2, MainControl::Check3,
                                      MainControl::Check4, MainControl::Check5, MainControl::Check6};
inline constexpr std::array kList = {MainControl::List1, MainControl::List2};
inline constexpr std::array kEditList = {MainControl::EditList1, MainControl::EditList2};
// The frames that show one kind of field each.
inline constexpr std::array kFrames = {MainControl::NotesGroup,  MainControl::EditGroup,
                                       MainControl::OptionGroup, MainControl::CheckGroup,
                                       MainControl::ListGroup,   MainControl::EditListGroup};
}  // namespace fields

constexpr MainControl EditField(int k) { return fields::kEdit.at(k - 1); }
constexpr MainControl RadioField(int k) { return fields::kRadio.at(k - 1); }
constexpr MainControl CheckField(int k) { return fields::kCheck.at(k - 1); }
constexpr MainControl ListField(int k) { return fields::kList.at(k - 1); }
constexpr MainControl EditListField(int k) { return fields::kEditList.at(k - 1); }
// The label that names a field of the main window.
constexpr MainControl LabelOf(MainControl field) { return SpecOf(field).label.value(); }
static_assert(LabelOf(MainControl::Edit4) == MainControl::Edit4Label);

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
