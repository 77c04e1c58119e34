// Reloading the form after its author saved it: the page shown and the entries
// stay, the new text shows, and the checker's first error goes to the status bar.
#include <gtest/gtest.h>

#include "lifecycle/Lifecycle.h"
#include "output/Output.h"
#include "pages/Pages.h"
#include "support/Commands.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// The eight bytes of the PNG signature followed by plain text: enough to exist as a picture file,
// but there is no image data behind it.
constexpr std::string_view kPng = "\x89PNG\r\n\x1A\n picture";

std::string Form(std::string_view totalPagesLine, std::string_view page2) {
  return "[Script]\nFormTitle=Desk Move\nPageBitmap=page.png\nTitleBitmap=title.png\n" +
         std::string(totalPagesLine) + "\nAlias=Facilities\nI1=Welcome.\n" + std::string(page2) +
         "I3=Anything else?\nF3FIELD=SCROLL, Notes\nF3SWITCH=1\n";
}

class Reload : public ::testing::Test {
 protected:
  TestProgram t;
  std::string form;
  // Bound to a member of t, so it must stay declared after t.
  Window& w = t.program.mainWindow;

  // Start-up refuses to run without a settings file that has content, even when the command line
  // names the form, hence the WriteSettings call. The fatal assertion keeps the test bodies from
  // running on a program that has ended.
  void SetUp() override {
    t.WriteSettings("");
    t.folder.Write("page.png", kPng);
    t.folder.Write("title.png", kPng);
    form = t.folder.Write("form.qvm", Form("TotalPages=3",
                                           "I2=Who are you?\nF2FIELD=EDITS, Contact\n"
                                           "F2SWITCH=1,4\nF2LABELS=*Name,Phone\n"));
    t.program.commandLine = form;
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
  }
};

// F2SWITCH goes from 1,4 to 1,2, so Edit4 has to disappear and Edit2 appear, while Edit1 is in
// both editions and keeps its text. The asterisk in the label marks the field as required and is
// not part of the caption.
TEST_F(Reload, KeepsThePageAndTheEntriesAndShowsTheNewText) {
  NextPage(t.program);
  w[MainControl::Edit1].text = "Ada";
  t.folder.Write("form.qvm", Form("TotalPages=3",
                                  "I2=Tell us who you are.\nF2FIELD=EDITS, Person\n"
                                  "F2SWITCH=1,2\nF2LABELS=*Full name,Room\n"));
  ReloadForm(t.program);
  EXPECT_EQ(t.program.currentPage, 2);
  EXPECT_EQ(w[MainControl::Instruction].caption, "Tell us who you are.");
  EXPECT_EQ(w[MainControl::EditGroup].caption, "Person");
  EXPECT_EQ(w[MainControl::Edit1Label].caption, "Full name");
  EXPECT_TRUE(w[MainControl::Edit2].visible);
  EXPECT_FALSE(w[MainControl::Edit4].visible);
  EXPECT_EQ(w[MainControl::Edit1].text, "Ada");
  EXPECT_TRUE(w[MainControl::Edit1].required);
  EXPECT_EQ(w[MainControl::NextButton].caption, "Next >");
  EXPECT_TRUE(w[MainControl::BackButton].enabled);
  EXPECT_EQ(t.program.formNote, "");
  EXPECT_EQ(w[MainControl::StatusBar].caption, "Page 2 of 3");
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(Reload, APageThatNoLongerExistsGivesTheLastOne) {
  NextPage(t.program);
  // Name is a required field, so it is filled in before leaving page 2; the assertion below
  // confirms that page 3 was reached.
  w[MainControl::Edit1].text = "Ada";
  NextPage(t.program);
  ASSERT_EQ(t.program.currentPage, 3);
  t.folder.Write("form.qvm", Form("TotalPages=2",
                                  "I2=Who are you?\nF2FIELD=EDITS, Contact\n"
                                  "F2SWITCH=1,4\nF2LABELS=*Name,Phone\n"));
  ReloadForm(t.program);
  EXPECT_EQ(t.program.currentPage, 2);
  EXPECT_EQ(t.program.pageCount, 2);
  EXPECT_EQ(w[MainControl::Instruction].caption, "Who are you?");
  EXPECT_EQ(w[MainControl::NextButton].caption, "Submit");
  // Page 3's keys are now past the end: the checker says so in the status bar.
  EXPECT_EQ(t.program.formNote, "form.qvm:12: I3 is for page 3, but TotalPages is 2; it is never read");
  EXPECT_EQ(w[MainControl::StatusBar].caption, "Page 2 of 2 \u00b7 " + t.program.formNote);
}

// The misspelt key leaves the saved form without TotalPages. At start-up that ends the program; on
// a reload the old form stays, so the page count of 3 is still the one read in SetUp.
TEST_F(Reload, ABrokenSaveKeepsTheFormAndNamesTheFirstError) {
  NextPage(t.program);
  w[MainControl::Edit1].text = "Ada";
  t.folder.Write("form.qvm", Form("TotalPage=3",
                                  "I2=Who are you?\nF2FIELD=EDITS, Contact\n"
                                  "F2SWITCH=1,4\nF2LABELS=*Name,Phone\n"));
  ReloadForm(t.program);
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.pageCount, 3);
  EXPECT_EQ(t.program.currentPage, 2);
  EXPECT_EQ(w[MainControl::Edit1].text, "Ada");
  EXPECT_EQ(t.program.formNote, "form.qvm:5: TotalPage is not a known key; did you mean TotalPages?");
}

// With TotalPages=1 page 1 is also the last page, yet its button still reads "Next >" and not
// "Submit". The F1 keys give the welcome page no fields either.
TEST_F(Reload, TheWelcomePageStaysTheWelcomePage) {
  t.folder.Write("form.qvm",
                 "[Script]\nFormTitle=Desk Move 2\nPageBitmap=page.png\nTitleBitmap=title.png\n"
                 "TotalPages=1\nAlias=Facilities\nI1=Hello again.\nF1FIELD=EDITS, X\nF1SWITCH=1\n"
                 "F1LABELS=Name\n");
  ReloadForm(t.program);
  EXPECT_EQ(t.program.currentPage, 1);
  EXPECT_EQ(w[MainControl::Instruction].caption, "Hello again.");
  EXPECT_EQ(w.caption, "Desk Move 2");
  EXPECT_FALSE(w[MainControl::EditGroup].visible);
  EXPECT_FALSE(w[MainControl::BackButton].enabled);
  EXPECT_EQ(w[MainControl::NextButton].caption, "Next >");
}

}  // namespace
}  // namespace qv::test
