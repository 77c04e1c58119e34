// What reaches the recipient is what the user chose: the page shown goes with a
// Sub&mit from the menu, an abandoned branch stays out, an emptied field stays
// empty, and the same entries are not sent twice without a question.
#include "../pages/PagesFixture.h"

#include "output/Output.h"
#include "support/Commands.h"
#include "support/FakeMail.h"
#include "support/FakePrinter.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Page 2 records a choice; page 3 belongs to choice 1, page 4 to choice 2.
constexpr std::string_view kBranchingForm =
    "I2=What do you need?\r\n"
    "F2FIELD=RADIOS, Request\r\nF2SWITCH=1,2\r\n"
    "F2LABELS=New or replacement equipment,Access rights\r\nF2SMARTRADIO=RECORD\r\n"
    "F3FIELD=EDITS, Equipment\r\nF3SWITCH=1\r\nF3LABELS=Model\r\nF3SKIP=2\r\n"
    "F4FIELD=EDITS, Access\r\nF4SWITCH=1\r\nF4LABELS=System\r\nF4SKIP=1\r\n"
    "F5FIELD=EDITS, Contact\r\nF5SWITCH=1,2\r\nF5LABELS=Name,Phone\r\n";

// Walks a form with NextPage and PreviousPage as a user would, submits it from the last page or
// the menu, and then looks at the last body FakeMail received. Fields are set directly on the
// controls, so a typed value reaches the store only when the program itself saves the page.
class WhatIsSent : public PagesFixture {
 protected:
  std::shared_ptr<FakeMail> mail = std::make_shared<FakeMail>();
  FakePrinter printer{program};

  void SetUp() override {
    program.mail = mail;
    program.printer = &printer;
    program.mainWindow.caption = "Test Form";
  }
  // Selects one option without clearing the others, so a test that changes its choice must first
  // set the old option to 0.
  void Choose(int option) { M(RadioField(option)).value = -1; }
  // With nothing sent this is empty and Mailed is false for any real text, so a check that
  // something was not mailed means little unless the number of sent messages is checked first.
  std::string LastBody() { return mail->sent.empty() ? std::string() : mail->sent.back().body; }
  bool Mailed(std::string_view text) { return LastBody().find(text) != std::string::npos; }
};

TEST_F(WhatIsSent, MenuSubmitOnTheLastPageCarriesWhatWasJustTyped) {
  Start(5, kBranchingForm);
  // Starting from page 1, three steps are enough: 1 to 2, then with choice 2 over page 3 to 4,
  // then to 5.
  for (int i = 0; i < 3; ++i) {
    if (program.currentPage == 2) Choose(2);
    NextPage(program);
  }
  ASSERT_EQ(program.currentPage, 5);
  M(MainControl::Edit1).text = "Ada Lovelace";
  // The name has only been typed: no page change has saved it, so the submit itself must take it
  // from the screen.
  SubmitFromMenu(program);
  EXPECT_TRUE(t.ui.questions.empty()) << "the last page was shown: nothing to ask";
  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_TRUE(Mailed("Name: Ada Lovelace")) << LastBody();
  EXPECT_EQ(M(MainControl::Edit1).text, "Ada Lovelace") << "the page stays on screen";
}

TEST_F(WhatIsSent, MenuSubmitBeforeTheLastPageAsksAndNoLeavesEverythingAsItWas) {
  Start(5, kBranchingForm);
  NextPage(program);
  Choose(1);
  NextPage(program);
  M(MainControl::Edit1).text = "Laptop";
  // Taken while "Laptop" is on the screen but not yet saved, so the later comparison also shows
  // that answering No does not store the current page.
  const std::string store = ScratchText();

  // No answer is scripted for this question, and RecordingUi then answers No.
  SubmitFromMenu(program);
  EXPECT_EQ(t.ui.questions, std::vector<std::string>{"This form is not complete. Submit it anyway?"});
  EXPECT_TRUE(mail->sent.empty());
  EXPECT_EQ(ScratchText(), store);
  EXPECT_EQ(M(MainControl::Edit1).text, "Laptop");

  t.ui.yesNoAnswers = {true};
  SubmitFromMenu(program);
  ASSERT_EQ(mail->sent.size(), 1u);
  // After Yes, the text still waiting on the page is included in the mail.
  EXPECT_TRUE(Mailed("Model: Laptop")) << LastBody();
}

TEST_F(WhatIsSent, AnAbandonedBranchIsNeitherMailedNorPrintedButStaysStored) {
  Start(5, kBranchingForm);
  NextPage(program);
  Choose(1);
  NextPage(program);
  ASSERT_EQ(program.currentPage, 3);
  M(MainControl::Edit1).text = "Laptop";
  NextPage(program);
  ASSERT_EQ(program.currentPage, 5) << "the access page is passed over";
  // Going back follows the chosen branch as well: from 5 to 3, passing over page 4, and then to 2.
  PreviousPage(program);
  PreviousPage(program);
  ASSERT_EQ(program.currentPage, 2);
  // The first option has to be cleared by hand, or both would be set and the choice would not be a
  // clean change from 1 to 2.
  M(MainControl::Option1).value = 0;
  Choose(2);
  NextPage(program);
  ASSERT_EQ(program.currentPage, 4);
  M(MainControl::Edit1).text = "Payroll";
  NextPage(program);
  NextPage(program);  // Submit

  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_TRUE(Mailed("System: Payroll")) << LastBody();
  EXPECT_TRUE(Mailed("Access rights"));
  // Section titles are mailed in upper case, so this looks for the heading of page 3; the next
  // check looks for its content.
  EXPECT_FALSE(Mailed("EQUIPMENT")) << LastBody();
  EXPECT_FALSE(Mailed("Laptop")) << LastBody();
  EXPECT_EQ(t.folder.Read("SCRATCH2.TXT").find("Laptop"), std::string::npos);

  // Printing asks for a printer first, so a choice is scripted before the call.
  t.ui.printerAnswers = {{PrinterChoice::Outcome::Chosen, "desk", ""}};
  PrintFormText(program);
  std::string printed;
  for (const std::string& line : printer.lines) printed += line + "\n";
  EXPECT_NE(printed.find("System: Payroll"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Laptop"), std::string::npos) << printed;

  // Leaving a branch out of the mail and the printout must not delete its page entries, since the
  // user may return to choice 1.
  EXPECT_EQ(Scratch("Page 3", "Page3.33"), "Laptop") << "going back to the first choice shows it";
}

TEST_F(WhatIsSent, AnEmptiedAutoFilledFieldStaysEmptyAndIsNotMailed) {
  // The auto-fill entries are matched to the fields by label: AF1 fills Name and AF2 fills Phone
  // when page 2 is first shown.
  t.WriteSettings(TestForm(3, "F2FIELD=EDITS, Contact\r\nF2SWITCH=1,2\r\nF2LABELS=Name,Phone\r\n"),
                  "[Settings]\r\nTotalAutoFill=2\r\nAF1=Name, Ada Lovelace\r\nAF2=Phone, 555 0100\r\n");
  t.folder.Write("SCRATCH1.TXT", "");
  program.pageCount = 3;
  program.currentPage = 1;
  NextPage(program);
  ASSERT_EQ(M(MainControl::Edit1).text, "Ada Lovelace");
  // Blanks alone count as emptied, and the field comes back as an empty string. The store must
  // therefore tell a field saved as empty from one never saved, because only the latter may be
  // auto-filled.
  M(MainControl::Edit1).text = "   ";
  NextPage(program);
  PreviousPage(program);
  EXPECT_EQ(M(MainControl::Edit1).text, "") << "auto-fill must not bring a deleted value back";
  EXPECT_EQ(M(MainControl::Edit2).text, "555 0100") << "a kept auto-filled value stays";
  NextPage(program);
  NextPage(program);  // Submit
  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_FALSE(Mailed("Ada")) << LastBody();
  EXPECT_TRUE(Mailed("Phone: 555 0100")) << LastBody();
}

TEST_F(WhatIsSent, TheSameEntriesAskBeforeASecondSendAndChangedOnesDoNot) {
  // Page 2 is the last page of this form, so NextPage submits whenever it is called there.
  Start(2, "F2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n");
  NextPage(program);
  M(MainControl::Edit1).text = "Ada";
  NextPage(program);  // Submit
  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_NE(M(MainControl::Instruction).caption.find("has been sent to DESK"), std::string::npos)
      << M(MainControl::Instruction).caption;

  NextPage(program);  // Submit again, No is the default
  EXPECT_EQ(t.ui.questions, std::vector<std::string>{"This form has already been sent. Send it again?"});
  EXPECT_EQ(mail->sent.size(), 1u);
  t.ui.yesNoAnswers = {true};
  SubmitFromMenu(program);
  EXPECT_EQ(mail->sent.size(), 2u) << "Yes sends again";

  // Leaving the page and returning brings back the saved "Ada"; the edit that follows is then the
  // only difference from the form already sent.
  PreviousPage(program);
  NextPage(program);
  ASSERT_EQ(M(MainControl::Edit1).text, "Ada");
  M(MainControl::Edit1).text = "Ada Byron";
  // The earlier questions are cleared so that an empty list speaks for the next submit alone.
  t.ui.questions.clear();
  NextPage(program);
  EXPECT_TRUE(t.ui.questions.empty()) << "changed entries are a new form";
  EXPECT_EQ(mail->sent.size(), 3u);
}

}  // namespace
}  // namespace qv::test
