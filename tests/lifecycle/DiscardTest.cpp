// The question before unsent entries are thrown away: Exit, closing the window,
// Fresh Form, Open Form and Import ask it; No leaves everything as it was.
#include <gtest/gtest.h>

#include "events/Events.h"
#include "exchange/Exchange.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "store/Scratch.h"
#include "support/Commands.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

const std::vector<std::string> kAsked{"Discard the entries of this form?"};

struct Command {
  const char* name;
  void (*run)(TestProgram& t);  // answers its file dialog, then runs the command
  bool ends;                    // the program ends when it goes ahead
};
void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

void Click(TestProgram& t, MainControl control) { OnMainClick(t.program, control); }

const Command kCommands[] = {
    {"ExitButton", [](TestProgram& t) { Click(t, MainControl::ExitButton); }, true},
    {"ExitMenu", [](TestProgram& t) { Click(t, MainControl::ExitMenu); }, true},
    {"CloseBox", [](TestProgram& t) { OnMainClose(t.program); }, true},
    {"FreshForm", [](TestProgram& t) { Click(t, MainControl::FreshFormMenu); }, false},
    {"OpenForm",
     [](TestProgram& t) {
       t.ui.fileAnswers.push_back(t.folder.File("QUORVANE.INI"));
       Click(t, MainControl::OpenFormMenu);
     },
     false},
    {"Import",
     [](TestProgram& t) {
       t.ui.fileAnswers.push_back(t.folder.Write("in.QVD", "[Page 3]\r\nPage3.26=imported\r\n"));
       Click(t, MainControl::ImportDataMenu);
     },
     false},
};

// How the entries came to be there.
enum class Entries { StoredOnLeavingThePage, OnlyOnTheScreen };

struct Case {
  Command command;
  Entries entries;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.command.name << (c.entries == Entries::StoredOnLeavingThePage ? " stored" : " on screen");
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return std::string(info.param.command.name) +
         (info.param.entries == Entries::StoredOnLeavingThePage ? "_Stored" : "_OnScreen");
}

class DiscardTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteServiceForm(t);
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    Click(t, MainControl::NextButton);  // page 2: the contact fields
    ASSERT_EQ(t.program.currentPage, 2);
  }
  Window& main() { return t.program.mainWindow; }
  TestProgram t;
};

class DiscardQuestionTest : public DiscardTest, public testing::WithParamInterface<Case> {
 protected:
  void Type() {
    main()[MainControl::Edit1].text = "Ann Smith";
    if (GetParam().entries == Entries::StoredOnLeavingThePage) {
      Click(t, MainControl::NextButton);
      ASSERT_EQ(t.program.currentPage, 3);
    }
  }
};

TEST_P(DiscardQuestionTest, NoLeavesEverythingAsItWas) {
  Type();
  const int page = t.program.currentPage;
  const std::string store = t.folder.Read("SCRATCH1.TXT");
  t.ui.messages.clear();

  GetParam().command.run(t);  // the answer queue is empty: No

  EXPECT_EQ(t.ui.questions, kAsked);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.currentPage, page);
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), store);
  if (page == 2) {
    EXPECT_EQ(main()[MainControl::Edit1].text, "Ann Smith");
  }

  // Asked again, the entries are still there to lose.
  t.ui.yesNoAnswers.push_back(true);
  GetParam().command.run(t);
  EXPECT_EQ(t.ui.questions.size(), 2u);
  EXPECT_EQ(t.program.ended, GetParam().command.ends);
  if (!GetParam().command.ends) {
    EXPECT_EQ(t.program.currentPage, 1);
    EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "");
  }
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const Command& c : kCommands)
    for (Entries e : {Entries::StoredOnLeavingThePage, Entries::OnlyOnTheScreen}) cases.push_back({c, e});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Commands, DiscardQuestionTest, testing::ValuesIn(AllCases()), CaseName);

class NothingToLoseTest : public DiscardTest, public testing::WithParamInterface<Command> {};

TEST_P(NothingToLoseTest, AsksNothing) {
  // Pages walked without typing: what the fields showed is what they hold.
  Click(t, MainControl::BackButton);
  Click(t, MainControl::NextButton);
  GetParam().run(t);
  EXPECT_TRUE(t.ui.questions.empty());
  EXPECT_EQ(t.program.ended, GetParam().ends);
}

TEST_P(NothingToLoseTest, AsksNothingOnceTheEntriesWereExported) {
  main()[MainControl::Edit1].text = "Ann Smith";
  Click(t, MainControl::NextButton);
  main()[MainControl::Notes].text = "Call after five.";
  t.ui.fileAnswers.push_back(t.folder.File("kept.QVD"));
  ExportData(t.program);  // stores page 3, then copies the store
  ASSERT_TRUE(t.ui.messages.empty());
  ASSERT_EQ(ReadScratch(t.program, "Page 3", "Page3.26"), "Call after five.");

  GetParam().run(t);
  EXPECT_TRUE(t.ui.questions.empty());
  EXPECT_EQ(t.program.ended, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Commands, NothingToLoseTest, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(DiscardTest, ChangesAfterAnExportAreAskedAbout) {
  main()[MainControl::Edit1].text = "Ann Smith";
  t.ui.fileAnswers.push_back(t.folder.File("kept.QVD"));
  ExportData(t.program);  // the page stays on the screen
  main()[MainControl::Edit1].text = "Ann Jones";
  Click(t, MainControl::FreshFormMenu);
  EXPECT_EQ(t.ui.questions, kAsked);
  EXPECT_EQ(main()[MainControl::Edit1].text, "Ann Jones");
}

TEST_F(DiscardTest, AutoFilledValuesAreNoEntriesOfTheUser) {
  t.program.prefsWindow[PrefsControl::AutoFillList].items = {"Phone, 555-0100"};
  Click(t, MainControl::BackButton);
  Click(t, MainControl::NextButton);
  // Left once, the page keeps what was stored for it, an empty value included:
  // auto-fill fills only fields never stored, so it does not bring a deleted value back.
  ASSERT_EQ(main()[MainControl::Edit2].text, "");
  Click(t, MainControl::ExitMenu);
  EXPECT_TRUE(t.ui.questions.empty());
  EXPECT_TRUE(t.program.ended);
}

}  // namespace
}  // namespace qv::test
