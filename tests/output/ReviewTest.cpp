// The review page of a form whose script says Review=Yes: after the last page,
// Submit shows the form text exactly as it will be mailed; Edit opens a section's
// page and "Next >" there comes back; "< Back" returns to the last page; Submit on
// the review sends once. Without the key Submit sends at once, as it always has.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "output/Output.h"
#include "output/Review.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "support/Commands.h"
#include "support/FakeMail.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

constexpr int kPages = 7;  // the bundled form: choice 1 on page 3 passes over pages 5 and 6

// The bundled form with a line added to its header (none: as it ships).
class BundledForm {
 public:
  explicit BundledForm(TestProgram& t, std::string_view headerLine) : t_(t) {
    std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/examples/QUORVANE.INI", std::ios::binary);
    std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!headerLine.empty()) {
      const size_t at = script.find("[Script]\r\n");
      script.insert(at + 10, std::string(headerLine) + "\r\n");
    }
    t.folder.Write("QUORVANE.INI", script);
    t.folder.Write("SCRATCH1.TXT", "");
    t.program.mainWindow.caption = "IT Service Request";
    t.program.pageCount = kPages;
    t.program.currentPage = 1;
    ShowPageOfForm(t.program, 1);
  }

  // Page 1 to the last page, the equipment branch: pages 5 and 6 are passed over.
  void FillToLastPage() {
    Program& p = t_.program;
    NextPage(p);
    p.mainWindow[MainControl::Edit1].text = "Ada Lovelace";
    p.mainWindow[MainControl::Edit2].text = "555 0100";
    NextPage(p);
    p.mainWindow[MainControl::Option1].value = -1;
    NextPage(p);
    p.mainWindow[MainControl::List1].listIndex = 2;
    p.mainWindow[MainControl::List1].text = p.mainWindow[MainControl::List1].items[2];
    NextPage(p);
    ASSERT_EQ(p.currentPage, kPages);
    p.mainWindow[MainControl::Notes].text = "The screen flickers.\r\nSince Monday.";
  }

 private:
  TestProgram& t_;
};

class Review : public ::testing::Test {
 protected:
  TestProgram t;
  Program& program = t.program;
  std::shared_ptr<FakeMail> mail = std::make_shared<FakeMail>();
  BundledForm form{t, "Review=Yes"};

  void SetUp() override { program.mail = mail; }
  Control& M(MainControl control) { return program.mainWindow[control]; }
  const std::string& Shown() { return M(MainControl::ReviewText).text; }

  void ToReview() {
    form.FillToLastPage();
    ASSERT_EQ(NextPage(program), CommandOutcome::Moved);
    ASSERT_TRUE(ReviewShown(program));
  }
  // The text's lines, as the mail body gives them: each after LF CR.
  static std::vector<std::string> Lines(const std::string& body) {
    std::vector<std::string> lines;
    for (size_t at = 0; (at = body.find("\n\r", at)) != std::string::npos;) {
      const size_t next = body.find("\n\r", at + 2);
      lines.push_back(body.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2));
      at += 2;
    }
    return lines;
  }
};

TEST_F(Review, SubmitShowsTheMailedTextAndSubmitThereSendsItOnce) {
  ToReview();
  EXPECT_TRUE(mail->calls.empty()) << "nothing goes before the review";
  EXPECT_TRUE(M(MainControl::ReviewText).visible);
  EXPECT_EQ(M(MainControl::NextButton).caption, "Submit");
  EXPECT_TRUE(M(MainControl::BackButton).enabled);
  EXPECT_FALSE(M(MainControl::NotesGroup).visible) << "the field groups give way to the review";
  EXPECT_EQ(program.mainWindow.activeControl, Index(MainControl::ReviewText));
  const std::string shown = Shown();
  EXPECT_NE(shown.find("Ada Lovelace"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("SOFTWARE"), std::string::npos) << "a page passed over is not in the form: " << shown;

  // Each section names the page its Edit link opens, at its own line of the text.
  const std::vector<std::string> lines = Lines(shown);
  std::vector<int> pages;
  for (const FormSection& s : program.reviewSections) {
    pages.push_back(s.page);
    ASSERT_LT(s.line, static_cast<int>(lines.size()));
    EXPECT_EQ(lines[s.line], "[ " + ToUpper(s.name) + " ]");
  }
  EXPECT_EQ(pages, (std::vector<int>{2, 3, 4, 7}));

  t.clock.text = "3/5/97 10:25:00 AM";  // the user took a while over it
  ASSERT_EQ(NextPage(program), CommandOutcome::Sent);
  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_EQ(mail->sent[0].body, shown) << "the review holds the very bytes mailed";
  EXPECT_EQ(mail->sent[0].subject, "IT Service Request - 3/5/97 10:20:30 AM");
  EXPECT_FALSE(ReviewShown(program));
  EXPECT_FALSE(M(MainControl::ReviewText).visible);
  EXPECT_EQ(M(MainControl::NextButton).caption, "Submit");
  EXPECT_EQ(M(MainControl::Instruction).caption.rfind("This form has been sent to SERVICE DESK.", 0), 0u);
}

TEST_F(Review, ASendThatFailsKeepsTheReviewForAnotherTry) {
  ToReview();
  mail->RefuseSend("mailbox unavailable", "550 mailbox unavailable");
  EXPECT_EQ(NextPage(program), CommandOutcome::Stayed);
  EXPECT_TRUE(ReviewShown(program));
  EXPECT_TRUE(M(MainControl::ReviewText).visible);
  EXPECT_EQ(program.mainWindow.activeControl, Index(MainControl::ReviewText));
  EXPECT_EQ(NextPage(program), CommandOutcome::Sent);
  EXPECT_EQ(mail->sent.size(), 2u) << "one refused, one sent";
}

TEST_F(Review, EditOpensTheSectionsPageAndNextComesBackToTheReview) {
  ToReview();
  EditFromReview(program, 2);
  ASSERT_EQ(program.currentPage, 2);
  EXPECT_FALSE(ReviewShown(program));
  EXPECT_FALSE(M(MainControl::ReviewText).visible);
  EXPECT_EQ(M(MainControl::Edit1).text, "Ada Lovelace");
  EXPECT_EQ(M(MainControl::NextButton).caption, "Next >");
  M(MainControl::Edit1).text = "Grace Hopper";

  ASSERT_EQ(NextPage(program), CommandOutcome::Moved);
  ASSERT_TRUE(ReviewShown(program)) << "back to the review, not on to page 3";
  EXPECT_NE(Shown().find("Grace Hopper"), std::string::npos) << Shown();
  EXPECT_EQ(Shown().find("Ada Lovelace"), std::string::npos) << Shown();
  EXPECT_TRUE(mail->calls.empty());
  ASSERT_EQ(NextPage(program), CommandOutcome::Sent);
  EXPECT_NE(mail->sent.at(0).body.find("Grace Hopper"), std::string::npos);
}

TEST_F(Review, AnEditThatBringsInOtherPagesWalksThroughThem) {
  ToReview();
  EditFromReview(program, 3);
  ASSERT_EQ(program.currentPage, 3);
  M(MainControl::Option1).value = 0;
  M(MainControl::Option2).value = -1;  // software: page 5, not page 4
  NextPage(program);
  ASSERT_EQ(program.currentPage, 5) << "a page never filled in is shown, not passed by";
  EXPECT_FALSE(ReviewShown(program));
  NextPage(program);
  ASSERT_EQ(program.currentPage, 7);
  NextPage(program);
  ASSERT_TRUE(ReviewShown(program));
  EXPECT_NE(Shown().find("[ SOFTWARE ]"), std::string::npos) << Shown();
  EXPECT_EQ(Shown().find("[ EQUIPMENT ]"), std::string::npos) << Shown();
}

TEST_F(Review, BackReturnsToTheLastPageWithItsEntries) {
  ToReview();
  BackFromReview(program);
  EXPECT_FALSE(ReviewShown(program));
  EXPECT_EQ(program.currentPage, kPages);
  EXPECT_TRUE(M(MainControl::Notes).visible);
  EXPECT_EQ(M(MainControl::Notes).text, "The screen flickers.\r\nSince Monday.");
  EXPECT_EQ(M(MainControl::NextButton).caption, "Submit");
  EXPECT_FALSE(M(MainControl::ReviewText).visible);
  ASSERT_EQ(NextPage(program), CommandOutcome::Moved);
  EXPECT_TRUE(ReviewShown(program)) << "Submit there shows the review again";
  EXPECT_TRUE(mail->calls.empty());
}

TEST_F(Review, MenuSubmitOnACompleteFormReviewsFirstThenSends) {
  form.FillToLastPage();
  EXPECT_FALSE(SubmitFromMenu(program));
  ASSERT_TRUE(ReviewShown(program));
  EXPECT_TRUE(t.ui.questions.empty());
  EXPECT_NE(Shown().find("The screen flickers."), std::string::npos) << "the page shown is stored first";
  EXPECT_TRUE(mail->calls.empty());
  EXPECT_TRUE(SubmitFromMenu(program));
  EXPECT_EQ(mail->sent.size(), 1u);
}

TEST_F(Review, AfterBackFromAnEditedPageNextStepsOnAsUsual) {
  ToReview();
  EditFromReview(program, 3);
  PreviousPage(program);
  ASSERT_EQ(program.currentPage, 2);
  NextPage(program);
  ASSERT_EQ(program.currentPage, 3);
  NextPage(program);
  EXPECT_EQ(program.currentPage, 4) << "the user walks the pages again";
  EXPECT_FALSE(ReviewShown(program));
}

// Without Review=Yes the first Submit sends, with the body the composer makes.
struct KeyCase {
  std::string name;
  std::string line;  // added to the header
};
class WithoutReview : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WithoutReview, SubmitSendsAtOnce) {
  TestProgram t;
  auto mail = std::make_shared<FakeMail>();
  t.program.mail = mail;
  BundledForm form(t, GetParam().line);
  form.FillToLastPage();
  ASSERT_EQ(NextPage(t.program), CommandOutcome::Sent);
  EXPECT_FALSE(ReviewShown(t.program));
  EXPECT_FALSE(t.program.mainWindow[MainControl::ReviewText].visible);
  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_EQ(mail->sent[0].body, ComposeFormText(t.program));
}

INSTANTIATE_TEST_SUITE_P(Keys, WithoutReview,
                         ::testing::Values(KeyCase{"Absent", ""}, KeyCase{"No", "Review=No"},
                                           KeyCase{"Empty", "Review="}, KeyCase{"Other", "Review=Sure"}),
                         ByName());

}  // namespace
}  // namespace qv::test
