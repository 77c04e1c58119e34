// Print and Export in the middle of the form: the page shown is stored as Submit
// stores it, the same page and what was typed on it stay on the screen, and the
// status bar says what was done.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/Events.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "support/FakePrinter.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

enum class Command { Print, Export };

struct StayCase {
  const char* name;
  Command command;
  int page;  // 2: a middle page with the contact fields; 3: the last page, a note
};
void PrintTo(const StayCase& c, std::ostream* os) { *os << c.name; }

class StayOnThePage : public testing::TestWithParam<StayCase> {
 protected:
  TestProgram t;
  FakePrinter printer{t.program};
  Window& main = t.program.mainWindow;

  void SetUp() override {
    WriteServiceForm(t);
    t.program.printer = &printer;
    OnMainLoad(t.program);
    ASSERT_FALSE(t.program.ended);
  }
  std::string& Typed(MainControl field) { return main[field].text; }
};

TEST_P(StayOnThePage, StoresThePageAndLeavesItAsItWas) {
  const StayCase& c = GetParam();
  OnMainClick(t.program, MainControl::NextButton);
  Typed(MainControl::Edit1) = "Ada";
  if (c.page == 3) {
    OnMainClick(t.program, MainControl::NextButton);
    Typed(MainControl::Notes) = "Bring a ladder";
  }
  ASSERT_EQ(t.program.currentPage, c.page);
  const MainControl field = c.page == 2 ? MainControl::Edit1 : MainControl::Notes;
  const std::string typed = main[field].text;
  const std::string nextCaption = main[MainControl::NextButton].caption;

  const std::string data = t.folder.File("saved.qvd");
  if (c.command == Command::Print) {
    t.ui.printerAnswers.push_back({PrinterChoice::Outcome::Chosen, "Office", {}});
    OnMainClick(t.program, MainControl::PrintMenu);
  } else {
    t.ui.fileAnswers.push_back(data);
    OnMainClick(t.program, MainControl::ExportDataMenu);
  }

  EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages[0];
  EXPECT_EQ(t.program.currentPage, c.page);
  EXPECT_TRUE(main[field].visible);
  EXPECT_EQ(main[field].text, typed);
  EXPECT_EQ(main[MainControl::NextButton].caption, nextCaption);
  EXPECT_TRUE(main[MainControl::BackButton].enabled);
  // What was typed on the page shown went out with the form.
  const std::string item = c.page == 2 ? "Name: Ada" : "Bring a ladder";
  if (c.command == Command::Print) {
    EXPECT_THAT(printer.lines, testing::Contains(item));
    EXPECT_EQ(main[MainControl::StatusBar].caption,
              "Page " + std::to_string(c.page) + " of 3 \u00b7 Printed on Office.");
  } else {
    EXPECT_THAT(t.folder.Read("saved.qvd"), testing::HasSubstr(item));
    EXPECT_EQ(main[MainControl::StatusBar].caption,
              "Page " + std::to_string(c.page) + " of 3 \u00b7 Exported to " + data + ".");
  }

  // The note tells of that command only; the next one replaces it.
  OnMainClick(t.program, MainControl::BackButton);
  EXPECT_EQ(main[MainControl::StatusBar].caption, "Page " + std::to_string(c.page - 1) + " of 3");
}

INSTANTIATE_TEST_SUITE_P(Cases, StayOnThePage,
                         testing::Values(StayCase{"PrintOnAMiddlePage", Command::Print, 2},
                                         StayCase{"PrintOnTheLastPage", Command::Print, 3},
                                         StayCase{"ExportOnAMiddlePage", Command::Export, 2},
                                         StayCase{"ExportOnTheLastPage", Command::Export, 3}),
                         [](const testing::TestParamInfo<StayCase>& info) {
                           return std::string(info.param.name);
                         });

// The page is stored as Submit stores it: unchecked, so an empty required field
// neither stops the command nor moves the page.
TEST(StayOnThePageUnchecked, PrintWithARequiredFieldEmptyPrintsWhatThereIs) {
  TestProgram t;
  FakePrinter printer{t.program};
  WriteServiceForm(t);
  t.program.printer = &printer;
  OnMainLoad(t.program);
  OnMainClick(t.program, MainControl::NextButton);
  t.program.mainWindow[MainControl::Edit2].text = "555-0100";
  t.ui.printerAnswers.push_back({PrinterChoice::Outcome::Chosen, "Office", {}});
  OnMainClick(t.program, MainControl::PrintMenu);
  EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages[0];
  EXPECT_EQ(t.program.currentPage, 2);
  EXPECT_THAT(printer.lines, testing::Contains("Phone: 555-0100"));
}

// A cancelled print did nothing to tell of.
TEST(StayOnThePageUnchecked, ACancelledPrintSaysNothingInTheStatusBar) {
  TestProgram t;
  WriteServiceForm(t);
  OnMainLoad(t.program);
  OnMainClick(t.program, MainControl::NextButton);
  OnMainClick(t.program, MainControl::PrintMenu);  // the dialog is cancelled
  EXPECT_EQ(t.program.currentPage, 2);
  EXPECT_EQ(t.program.mainWindow[MainControl::StatusBar].caption, "Page 2 of 3");
}

}  // namespace
}  // namespace qv::test
