// Export, fresh form and import through the page engine: every page shows the
// values it had when the data was exported.
#include <gtest/gtest.h>

#include "exchange/Exchange.h"
#include "lifecycle/Lifecycle.h"
#include "output/Output.h"
#include "pages/Pages.h"
#include "store/Scratch.h"
#include "support/Commands.h"
#include "support/FakeMail.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Fills in a seven-page form, exports it, imports the file and checks that the controls show the
// same values. RoundTripForm gives each page from 2 to 7 another kind of field, so that each kind
// passes through the store and the data file. SetUp leaves the program on page 2, where
// FillEveryPage has to begin; ExpectEveryPageRestored has to begin on page 1, where an import
// leaves the form. ExportData and ImportData take their path from fileAnswers, so a test queues it
// first.
std::string RoundTripForm() {
  FormScript form;
  form.Title("Round Trip").Pictures("page.png", "title.png").Pages(7).Alias("Service Desk");
  form.Page(1).Instruction("Welcome");
  form.Page(2).Instruction("Who are you?");
  form.Field("EDITS, Contact").Switch("1,2,4").Labels("*Name,Phone,E-mail");
  form.Page(3).Instruction("Notes").Field("SCROLL, Notes").Switch("1");
  form.Page(4).Instruction("How urgent?").Field("RADIOS, Urgency").Switch("1,2,3").Labels("Low,Normal,High");
  form.Page(5).Instruction("Extras");
  form.Field("CHECKS, Extras").Switch("1,2,3").Labels("Gift wrap,Express,Insurance");
  form.Page(6).Instruction("Delivery").Field("LISTS, Delivery").Switch("1,2").Labels("Carrier,Window");
  form.List(1, "Post,Courier,Pickup").List(2, "Morning,Afternoon");
  form.Page(7).Instruction("Office").Field("EDITLISTS, Office").Switch("1,2").Labels("Building,Floor");
  form.List(1, "North,South").List(2, "1,2,3");
  return form;
}
const std::string kRoundTripForm = RoundTripForm();

// Text that a store of Key=value lines could damage: line breaks, an empty line, leading spaces,
// quotes, and backslashes before n and t that must not come back as a line break or a tab. The
// restored text has to match byte for byte.
const std::string kNotes =
    "First line\nSecond line with C:\\new\\text and @qv: in it\n\n  indented \"quoted\" 'text'";

class RoundTrip : public testing::Test {
 protected:
  void SetUp() override {
    t.WriteSettings(kRoundTripForm);
    t.folder.Write("page.png", "p");
    t.folder.Write("title.png", "t");
    // The test keeps its own pointer to the object the program uses, so it can check afterwards
    // that nothing was sent.
    mail = std::make_shared<FakeMail>();
    t.program.mail = mail;
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 2);
  }
  Control& C(MainControl control) { return t.program.mainWindow[control]; }

  // Pages 2 to 7 filled in as a user would; ends on page 7.
  void FillEveryPage() {
    // The literal is split because a hex escape takes in every hex digit after it: \xa9 followed
    // directly by e would be read as \xa9e.
    C(MainControl::Edit1).text =
        "Ren\xc3\xa9"
        "e M\xc3\xbcller";
    C(MainControl::Edit2).text = "555 0100";
    // Switch 1,2,4 puts E-mail in Edit4, not Edit3. The spaces around the address are dropped on
    // the way through the store, so the restored text is expected without them.
    C(MainControl::Edit4).text = "  r@example.org  ";
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 3);
    C(MainControl::Notes).text = kNotes;
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 4);
    C(MainControl::Option2).value = -1;
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 5);
    C(MainControl::Check1).value = 1;
    C(MainControl::Check3).value = 1;
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 6);
    C(MainControl::List1).listIndex = 2;  // Courier, after "N/A" and Post
    C(MainControl::List2).listIndex = 1;  // Morning
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 7);
    // The walk stops here because the button now submits. The values set below are only on the
    // screen until ExportData stores page 7.
    ASSERT_EQ(C(MainControl::NextButton).caption, "Submit");
    C(MainControl::EditList1).listIndex = 2;  // South
    C(MainControl::EditList2).listIndex = 3;  // 3
  }

  // Walks from page 1 to page 7 and checks that every page shows its values.
  void ExpectEveryPageRestored() {
    ASSERT_EQ(t.program.currentPage, 1);
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 2);
    EXPECT_EQ(C(MainControl::Edit1).text,
              "Ren\xc3\xa9"
              "e M\xc3\xbcller");
    EXPECT_EQ(C(MainControl::Edit2).text, "555 0100");
    EXPECT_EQ(C(MainControl::Edit4).text, "r@example.org");
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 3);
    EXPECT_EQ(C(MainControl::Notes).text, kNotes);
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 4);
    EXPECT_EQ(C(MainControl::Option1).value, 0);
    EXPECT_EQ(C(MainControl::Option2).value, -1);
    EXPECT_EQ(C(MainControl::Option3).value, 0);
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 5);
    EXPECT_EQ(C(MainControl::Check1).value, 1);
    EXPECT_EQ(C(MainControl::Check2).value, 0);
    EXPECT_EQ(C(MainControl::Check3).value, 1);
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 6);
    EXPECT_EQ(C(MainControl::List1).listIndex, 2);
    EXPECT_EQ(C(MainControl::List2).listIndex, 1);
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 7);
    EXPECT_EQ(C(MainControl::EditList1).listIndex, 2);
    EXPECT_EQ(C(MainControl::EditList2).listIndex, 3);
  }

  TestProgram t;
  std::shared_ptr<FakeMail> mail;  // an export must never submit
};

TEST_F(RoundTrip, ExportFreshFormImportShowsEveryPageAgain) {
  FillEveryPage();
  t.ui.fileAnswers.push_back(t.folder.File("form.QVD"));
  ExportData(t.program);
  ASSERT_TRUE(t.ui.messages.empty());
  const std::string exported = t.folder.Read("form.QVD");
  // This form has no FormId, so export adds no [Form] section and the file is a plain copy of the
  // store.
  EXPECT_EQ(exported, t.folder.Read("SCRATCH1.TXT"));

  // A fresh form forgets everything.
  StartFreshForm(t.program);
  NextPage(t.program);
  EXPECT_EQ(C(MainControl::Edit1).text, "");
  EXPECT_EQ(C(MainControl::Edit2).text, "");
  // Returns to page 1 with nothing entered, so what ExpectEveryPageRestored sees can come only
  // from the file.
  StartFreshForm(t.program);

  t.ui.fileAnswers.push_back(t.folder.File("form.QVD"));
  ImportData(t.program);
  ASSERT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.folder.Read("form.QVD"), exported);  // import never writes the data file
  ExpectEveryPageRestored();
  EXPECT_TRUE(mail->calls.empty());
}

TEST_F(RoundTrip, ImportInAnotherRunRestoresPagesNeverVisitedThere) {
  FillEveryPage();
  t.ui.fileAnswers.push_back(t.folder.File("form.QVD"));
  ExportData(t.program);
  ASSERT_TRUE(t.ui.messages.empty());

  // A second program on the same folder: a new run of the program.
  TestProgram other;
  // Only the settings are carried over, not SCRATCH1.TXT, so the values seen below must come from
  // form.QVD.
  other.folder.Write("QUORVANE.INI", t.folder.Read("QUORVANE.INI"));
  Program& second = other.program;
  StartUp(second);
  other.ui.fileAnswers.push_back(t.folder.File("form.QVD"));
  ImportData(second);
  ASSERT_TRUE(other.ui.messages.empty());
  for (int page = 2; page <= 7; ++page) NextPage(second);
  EXPECT_EQ(second.currentPage, 7);
  EXPECT_EQ(second.mainWindow[MainControl::EditList1].listIndex, 2);
  // Four steps back, from page 7 to page 3. Page 3 was stored again when the loop left it, so the
  // notes must survive that second pass too.
  PreviousPage(second);
  PreviousPage(second);
  PreviousPage(second);
  PreviousPage(second);
  EXPECT_EQ(second.currentPage, 3);
  EXPECT_EQ(second.mainWindow[MainControl::Notes].text, kNotes);
}

TEST_F(RoundTrip, ExportOnAMiddlePageStoresItAndStaysThere) {
  C(MainControl::Edit1).text = "Desk lamp";
  t.ui.fileAnswers.push_back(t.folder.File("middle.QVD"));
  ExportData(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.currentPage, 2);
  EXPECT_TRUE(C(MainControl::EditGroup).visible);
  EXPECT_EQ(C(MainControl::Edit1).text, "Desk lamp");
  EXPECT_EQ(C(MainControl::NextButton).caption, "Next >");
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "Desk lamp");
  EXPECT_EQ(t.folder.Read("middle.QVD"), t.folder.Read("SCRATCH1.TXT"));
}

TEST_F(RoundTrip, ExportOnTheLastPageStoresItWithoutSubmittingAndKeepsItsFields) {
  FillEveryPage();
  // Notes the visible frames before the export, as each of them must still be visible after it.
  // With an empty list the loop below would check nothing, hence the assertion.
  std::vector<MainControl> shown;
  for (MainControl frame : fields::kFrames)
    if (C(frame).visible) shown.push_back(frame);
  ASSERT_FALSE(shown.empty());
  t.ui.fileAnswers.push_back(t.folder.File("last.QVD"));
  ExportData(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_TRUE(mail->calls.empty());
  EXPECT_EQ(t.program.currentPage, 7);
  EXPECT_EQ(C(MainControl::NextButton).caption, "Submit");
  for (MainControl frame : shown) EXPECT_TRUE(C(frame).visible) << frame;
  EXPECT_EQ(C(MainControl::EditList1).listIndex, 2);
  // The store holds the list index, not the text: 2 stands for South. EditList2 is set to 3, so
  // the two cannot be confused.
  EXPECT_EQ(ReadScratch(t.program, "Page 7", "Page7.3"), "2");
  EXPECT_EQ(t.folder.Read("last.QVD"), t.folder.Read("SCRATCH1.TXT"));
}

// Stored as Submit stores the page: unchecked, so an empty required field neither
// stops the export nor leaves out what was typed beside it.
TEST_F(RoundTrip, ExportStoresThePageShownUnchecked) {
  C(MainControl::Edit1).text = "   ";
  C(MainControl::Edit2).text = "typed beside it";
  t.ui.fileAnswers.push_back(t.folder.File("unchecked.QVD"));

  ExportData(t.program);

  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.currentPage, 2);
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.31"), "typed beside it");
  EXPECT_EQ(t.folder.Read("unchecked.QVD"), t.folder.Read("SCRATCH1.TXT"));
}

TEST_F(RoundTrip, ImportOfAMissingFileKeepsEveryPage) {
  FillEveryPage();
  // Pages 2 to 6 are in the store at this point and page 7 only on the screen, so the comparison
  // at the end also shows that a failed import does not store the page shown.
  const std::string store = t.folder.Read("SCRATCH1.TXT");
  t.ui.fileAnswers.push_back(t.folder.File("missing.QVD"));
  ImportData(t.program);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  // The missing file is reported before anything is asked about the unsent entries.
  EXPECT_TRUE(t.ui.questions.empty());
  EXPECT_EQ(t.program.currentPage, 7);
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), store);
}

}  // namespace
}  // namespace qv::test
