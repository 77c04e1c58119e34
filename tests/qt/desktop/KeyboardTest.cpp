// The keyboard as a user meets it on a desktop: every key goes through the X server
// (xdotool), to the window the window manager gave the keyboard and the widget
// holding it there, with the program's shortcuts and mnemonics in between.
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <vector>

#include "pages/Pages.h"
#include "qt/FieldLabel.h"
#include "qt/QtInternal.h"
#include "qt/desktop/DesktopTest.h"

namespace qv::test {
namespace {

// A form whose texts hold "&" everywhere a label, frame, option or check box can,
// two of them before the letters of "Next >" and "< Back", with required fields
// of both kinds that can be required.
const char* const kAmpersandForm = R"([Script]
FormTitle=Ampersands
PageBitmap=page.png
TitleBitmap=title.png
TotalPages=5
Alias=desk@example.com
I1=Welcome.
I2=Who?
F2FIELD=EDITS, R&D
F2SWITCH=1,2,3
F2LABELS=*Name & number,&Nickname,*&Back office
I3=Why?
F3FIELD=SCROLL, &Notes
F3SWITCH=1
F3LABELS=*Notes & more
I4=Which?
F4FIELD=RADIOS, &Box
F4SWITCH=1,2
F4LABELS=&Next best,Terms & conditions
I5=And?
F5FIELD=CHECKS, N&ews
F5SWITCH=1,2
F5LABELS=&Badge,&Back door
)";

class Keyboard : public OnDesktop {
 protected:
  // The control that holds the keyboard: the one whose widget is, or holds, the
  // focused widget (the instruction's scrolling area stands for the instruction).
  std::string Focused() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
      const std::string name = w->objectName().toStdString();
      if (name == "InstructionArea") return "Instruction";
      if (MainControlNamed(name)) return name;
    }
    QWidget* w = QApplication::focusWidget();
    return w ? "(" + w->objectName().toStdString() + ")" : "(nothing)";
  }

  void GoToPage(int page) {
    ui.Run([this, page] { ShowPageOfForm(program, page); });
    Settle();
  }

  bool Submitted() const { return !program.sentFormText.empty(); }
};

TEST_F(Keyboard, EnterOnTheWelcomePageGoesOnAndNeverEndsTheProgram) {
  StartBundledForm();
  EXPECT_EQ(Focused(), "NextButton");
  Keys("Return");
  EXPECT_FALSE(ui.ended) << "Enter ended the program";
  ASSERT_EQ(program.currentPage, 2);
  // The keyboard is in the first field: what is typed lands there, and Enter goes on.
  EXPECT_EQ(Focused(), "Edit1");
  Keys("Return");
  EXPECT_EQ(model()[MainControl::Edit1].problem, "Name is a required field.");
  EXPECT_TRUE(ui.messages.empty()) << "told at the field, not in a box";
  EXPECT_EQ(Focused(), "Edit1");
  TypeText("Ada");
  Keys("Return");
  EXPECT_EQ(program.currentPage, 3);
  EXPECT_EQ(model()[MainControl::Edit1].text, "");  // the page left is stored, its fields cleared
  EXPECT_FALSE(ui.ended);
}

// A row: a form, a page of it, and what a user types there so that the page may be left.
struct AccessKeyCase {
  const char* name;
  bool bundled;
  int page;
  std::vector<std::pair<const char*, const char*>> fill;  // ("type", text) or ("key", keys)
};

void PrintTo(const AccessKeyCase& row, std::ostream* os) { *os << row.name; }

class AccessKeys : public Keyboard, public ::testing::WithParamInterface<AccessKeyCase> {
 protected:
  void Start() {
    if (GetParam().bundled)
      StartBundledForm();
    else
      StartForm(kAmpersandForm);
  }
  void Fill() {
    for (const auto& [how, what] : GetParam().fill) {
      if (std::string(how) == "type")
        TypeText(QString::fromUtf8(what));
      else
        Keys(QString::fromUtf8(what));
    }
  }
};

TEST_P(AccessKeys, AltNGoesOnAndAltBGoesBack) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const int page = GetParam().page;
  GoToPage(page);
  Fill();
  Keys("alt+n");
  if (page == program.pageCount) {
    EXPECT_TRUE(Submitted()) << "Alt+N on the last page did not submit";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages.front().find("saved in the Outbox folder"), std::string::npos)
        << ui.messages.front();
    ui.messages.clear();
  } else {
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_GT(program.currentPage, page) << "Alt+N did not leave page " << page;
  }

  GoToPage(page);
  Keys("alt+b");
  EXPECT_EQ(program.currentPage, std::max(1, page - 1)) << "Alt+B on page " << page;
  EXPECT_FALSE(ui.ended);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AccessKeys,
    ::testing::Values(AccessKeyCase{"Welcome", true, 1, {}},
                      AccessKeyCase{"RequiredTextField", true, 2, {{"type", "Ada"}}},
                      AccessKeyCase{"Options", true, 3, {{"key", "space"}}},
                      AccessKeyCase{"Lists", true, 4, {}}, AccessKeyCase{"EditableLists", true, 5, {}},
                      AccessKeyCase{"CheckBoxes", true, 6, {}},
                      AccessKeyCase{"RequiredNotesLastPage", true, 7, {{"type", "It broke."}}},
                      AccessKeyCase{"AmpersandLabelsRequiredTextFields",
                                    false,
                                    2,
                                    {{"type", "Ada"}, {"key", "Tab Tab"}, {"type", "B2"}}},
                      AccessKeyCase{"AmpersandFrameRequiredNotes", false, 3, {{"type", "More."}}},
                      AccessKeyCase{"AmpersandOptions", false, 4, {{"key", "space"}}},
                      AccessKeyCase{"AmpersandCheckBoxesLastPage", false, 5, {{"key", "space"}}}),
    [](const ::testing::TestParamInfo<AccessKeyCase>& info) { return std::string(info.param.name); });

TEST_F(Keyboard, AnAmpersandInTheFormsTextsIsShownAndNamedAsWritten) {
  StartForm(kAmpersandForm);
  GoToPage(2);
  auto* label = dynamic_cast<qt::FieldLabel*>(W("Edit1Label"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Caption(), "Name & number");
  EXPECT_TRUE(label->RequiredMark());
  EXPECT_EQ(W("Edit2")->accessibleName(), "&Nickname");
  EXPECT_EQ(W("EditGroup")->accessibleName(), "R&D");
  // A letter after an "&" is no access key: Alt+N still belongs to "Next >".
  Keys("alt+n");
  EXPECT_EQ(model()[MainControl::Edit1].problem, "Name & number is a required field.");
  EXPECT_EQ(program.currentPage, 2);
}

// A row: a page of the bundled form and where Tab takes the keyboard from its start.
struct TabCase {
  const char* name;
  int page;
  std::vector<const char*> stops;  // the first holds the keyboard when the page shows
};

void PrintTo(const TabCase& row, std::ostream* os) { *os << row.name; }

class TabOrder : public Keyboard, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrder, TabWalksTheFieldsInReadingOrderThenNextBackExit) {
  StartBundledForm();
  GoToPage(GetParam().page);
  const std::vector<const char*>& stops = GetParam().stops;
  ASSERT_EQ(Focused(), stops.front());
  for (size_t i = 1; i < stops.size(); ++i) {
    Keys("Tab");
    ASSERT_EQ(Focused(), stops[i]) << "Tab number " << i;
  }
  // Back from the first stop to the last.
  Keys("Tab");
  ASSERT_EQ(Focused(), stops.front()) << "Tab does not come round";
  Keys("shift+Tab");
  EXPECT_EQ(Focused(), stops.back());
}

INSTANTIATE_TEST_SUITE_P(
    BundledForm, TabOrder,
    ::testing::Values(
        TabCase{"Welcome", 1, {"NextButton", "ExitButton"}},
        TabCase{
            "TextFields",
            2,
            {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "NextButton", "BackButton", "ExitButton"}},
        TabCase{"Options",
                3,
                {"Option1", "Option2", "Option3", "Option4", "Option5", "NextButton", "BackButton",
                 "ExitButton"}},
        TabCase{"Lists", 4, {"List1", "List2", "NextButton", "BackButton", "ExitButton"}},
        TabCase{"EditableLists", 5, {"EditList1", "EditList2", "NextButton", "BackButton", "ExitButton"}},
        TabCase{"CheckBoxes",
                6,
                {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "NextButton", "BackButton",
                 "ExitButton"}},
        TabCase{"Notes", 7, {"Notes", "NextButton", "BackButton", "ExitButton"}}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

TEST_F(Keyboard, AnInstructionTooLongToShowWholeIsTheFirstTabStopAndScrollsWithTheArrows) {
  std::string form = kAmpersandForm;
  std::string longText = "I2=";
  for (int i = 0; i < 40; ++i) longText += "This instruction goes on and on. ";
  form.replace(form.find("I2=Who?"), 7, longText);
  StartForm(form);
  GoToPage(2);
  ASSERT_EQ(Focused(), "Edit1");
  Keys("shift+Tab");
  ASSERT_EQ(Focused(), "Instruction");
  auto* area = qobject_cast<QScrollArea*>(qt::PlacedWidget(W("Instruction")));
  ASSERT_NE(area, nullptr);
  const int top = area->verticalScrollBar()->value();
  Keys("Down Down Down");
  EXPECT_GT(area->verticalScrollBar()->value(), top);
  Keys("Tab");
  EXPECT_EQ(Focused(), "Edit1");
  Keys("shift+Tab shift+Tab");
  EXPECT_EQ(Focused(), "ExitButton");
}

}  // namespace
}  // namespace qv::test
