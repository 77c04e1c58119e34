/*
 * Checks how the file and printer dialogs pass settings in and answers out. ShowOpen and ShowSave
 * hand program.fileDialog to the user interface and put the answer into its FileName, where it
 * remains for the next dialog. ChooseFile starts from an empty name, sets extension and filter,
 * asks again while the path is too long, and returns the trimmed choice. The fake hands out
 * fileAnswers in order, treats an empty queue as a cancel and keeps every request for comparison.
 * ShowPrinter shares the same settings through their CancelError flag.
 */
#include "shell/FileDialogs.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"

namespace qv::test {
namespace {

const std::string kLongPath = "File names and/or paths must be less than 255 characters.";

TEST(FileDialogs, ShowOpenAndShowSaveAskWithTheDialogsSettings) {
  TestProgram t;
  // The test needs this number only to arrive in the request unchanged.
  t.program.fileDialog.Flags = 2099206;
  t.program.fileDialog.FileName = "start.QVD";
  t.program.fileDialog.DefaultExt = "QVD";
  t.program.fileDialog.Filter = "Quorvane data|*.qvd|All|*.*";
  t.ui.fileAnswers = {"/data/a.QVD", "/data/b.QVD"};

  ShowSave(t.program);
  EXPECT_EQ(t.program.fileDialog.FileName, "/data/a.QVD");
  ShowOpen(t.program);
  EXPECT_EQ(t.program.fileDialog.FileName, "/data/b.QVD");
  ShowOpen(t.program);  // the queue is empty: a cancel
  // A cancel empties the name instead of keeping the last choice, so an empty name is how a caller
  // recognises it.
  EXPECT_EQ(t.program.fileDialog.FileName, "");

  ASSERT_EQ(t.ui.fileRequests.size(), 3u);
  EXPECT_TRUE(t.ui.fileRequests[0].save);
  EXPECT_EQ(t.ui.fileRequests[0].fileName, "start.QVD");
  EXPECT_EQ(t.ui.fileRequests[0].defaultExt, "QVD");
  EXPECT_EQ(t.ui.fileRequests[0].filter, "Quorvane data|*.qvd|All|*.*");
  EXPECT_EQ(t.ui.fileRequests[0].flags, 2099206);
  EXPECT_FALSE(t.ui.fileRequests[1].save);
  EXPECT_EQ(t.ui.fileRequests[1].fileName, "/data/a.QVD");  // the settings persist
  EXPECT_EQ(t.ui.events, (std::vector<std::string>{"save-dialog", "open-dialog", "open-dialog"}));
}

TEST(FileDialogs, WithoutAWindowingSystemADialogIsACancel) {
  // A bare Program, without the fake user interface that TestProgram attaches, so there is nothing
  // to show a dialog with.
  Program program;
  program.fileDialog.FileName = "x";
  ShowOpen(program);
  EXPECT_EQ(program.fileDialog.FileName, "");
  EXPECT_EQ(ChooseFile(program, true, "QVD", kDataFilter), "");
  EXPECT_EQ(ShowPrinter(program).outcome, PrinterChoice::Outcome::Cancelled);
}

TEST(FileDialogs, ChooseFileEmptiesTheNameAndSetsKindAndFilter) {
  TestProgram t;
  // Settings persist between dialogs, so these leftovers would turn up in the request if
  // ChooseFile did not replace them.
  t.program.fileDialog.FileName = "left over.QVM";
  t.program.fileDialog.DefaultExt = "QVM";
  t.program.fileDialog.Filter = std::string(kFormFilter);
  t.ui.fileAnswers.push_back("  /home/user/data.QVD \t");

  std::string chosen = ChooseFile(t.program, true, "QVD", kDataFilter);

  // The two leading blanks go. At the other end the tab is not a blank, so trimming stops there
  // and the blank before it stays too.
  EXPECT_EQ(chosen, "/home/user/data.QVD \t");  // blanks trimmed, nothing else
  ASSERT_EQ(t.ui.fileRequests.size(), 1u);
  EXPECT_TRUE(t.ui.fileRequests[0].save);
  EXPECT_EQ(t.ui.fileRequests[0].fileName, "");
  EXPECT_EQ(t.ui.fileRequests[0].defaultExt, "QVD");
  EXPECT_EQ(t.ui.fileRequests[0].filter, "Quorvane data|*.qvd|All|*.*");
  EXPECT_EQ(t.program.fileDialog.DefaultExt, "QVD");
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(FileDialogs, BlanksOnlyIsACancel) {
  TestProgram t;
  // Trimming leaves nothing, which equals a cancel: the dialog is not shown again and no message
  // appears.
  t.ui.fileAnswers.push_back("    ");
  EXPECT_EQ(ChooseFile(t.program, false, "QVM", kFormFilter), "");
  EXPECT_EQ(t.ui.fileRequests.size(), 1u);
  EXPECT_TRUE(t.ui.messages.empty());
}

struct PathCase {
  const char* name;
  std::string path;
  bool accepted;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

// The slash counts as one of the n characters, so n must be at least 1; for 0 the unsigned n - 1
// would wrap round to a huge length.
std::string Ascii(size_t n) { return "/" + std::string(n - 1, 'a'); }
// n characters, some of them two bytes long in UTF-8.
std::string Accented(size_t n) {
  // Odd positions get the two-byte letter. For n = 255 that is 127 of them, so the path has 255
  // characters but 255 + 127 = 382 bytes, which tells a limit on characters from one on bytes.
  std::string s = "/";
  for (size_t i = 1; i < n; ++i) s += (i % 2) ? "\xc3\xa9" : "e";
  return s;
}

class ChooseFileLength : public testing::TestWithParam<PathCase> {};

TEST_P(ChooseFileLength, RefusesPathsOf256CharactersOrMore) {
  TestProgram t;
  const PathCase& c = GetParam();
  // The short path is used only if the first is refused; an accepted path leaves it in the queue.
  t.ui.fileAnswers = {c.path, "/short.QVD"};

  std::string chosen = ChooseFile(t.program, false, "QVD", kDataFilter);

  if (c.accepted) {
    EXPECT_EQ(chosen, c.path);
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.fileRequests.size(), 1u);
  } else {
    EXPECT_EQ(chosen, "/short.QVD");
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{kLongPath});
    ASSERT_EQ(t.ui.fileRequests.size(), 2u);
    // The dialog comes back with the same settings and the refused name to shorten.
    EXPECT_EQ(t.ui.fileRequests[1].fileName, c.path);
    EXPECT_EQ(t.ui.fileRequests[1].defaultExt, "QVD");
    EXPECT_EQ(t.ui.fileRequests[1].filter, "Quorvane data|*.qvd|All|*.*");
    EXPECT_FALSE(t.ui.fileRequests[1].save);
  }
}

// The cases lie on both sides of the limit: 255 characters pass and 256 do not. In the last one
// 250 characters and six blanks make 256, refused although trimming would bring it back to 250.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseFileLength,
    testing::Values(PathCase{"Ascii254", Ascii(254), true}, PathCase{"Ascii255", Ascii(255), true},
                    PathCase{"Ascii256", Ascii(256), false}, PathCase{"Ascii1000", Ascii(1000), false},
                    PathCase{"Accented255CharactersOverThreeHundredBytes", Accented(255), true},
                    PathCase{"Accented256Characters", Accented(256), false},
                    // The limit applies before trimming.
                    PathCase{"BlanksMakeIt256", Ascii(250) + "      ", false}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(FileDialogs, CancelInTheDialogThatComesBackEndsTheChoice) {
  TestProgram t;
  // Two refusals and the cancel make three requests but only two messages, and the refused name
  // does not stay behind in FileName.
  t.ui.fileAnswers = {Ascii(300), Ascii(256)};  // then the queue is empty: a cancel
  EXPECT_EQ(ChooseFile(t.program, true, "QVD", kDataFilter), "");
  EXPECT_EQ(t.ui.messages, (std::vector<std::string>{kLongPath, kLongPath}));
  EXPECT_EQ(t.ui.fileRequests.size(), 3u);
  EXPECT_EQ(t.program.fileDialog.FileName, "");
}

// The two flags are CancelError before and after the dialog; the outcome decides whether it
// changes.
struct PrinterCase {
  const char* name;
  PrinterChoice::Outcome outcome;
  bool cancelErrorBefore;
  bool cancelErrorAfter;
};
void PrintTo(const PrinterCase& c, std::ostream* os) { *os << c.name; }

class ShowPrinterTest : public testing::TestWithParam<PrinterCase> {};

TEST_P(ShowPrinterTest, CancelErrorIsClearedUnlessCancelled) {
  TestProgram t;
  const PrinterCase& c = GetParam();
  PrinterChoice answer;
  answer.outcome = c.outcome;
  // Name and error are filled in for every outcome, to show that ShowPrinter hands the answer back
  // whole whatever the outcome was.
  answer.printerName = "Office";
  answer.error = "The printer is out of paper";
  t.ui.printerAnswers.push_back(answer);
  t.program.fileDialog.CancelError = c.cancelErrorBefore;

  PrinterChoice choice = ShowPrinter(t.program);

  EXPECT_EQ(t.ui.printerDialogs, 1);
  EXPECT_EQ(choice.outcome, c.outcome);
  EXPECT_EQ(choice.printerName, "Office");
  EXPECT_EQ(choice.error, "The printer is out of paper");
  EXPECT_EQ(t.program.fileDialog.CancelError, c.cancelErrorAfter);
}

// Choosing and failing both clear the flag. The two cancelled rows start from true and from false,
// showing that a cancel leaves it alone rather than setting it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowPrinterTest,
    testing::Values(PrinterCase{"Chosen", PrinterChoice::Outcome::Chosen, true, false},
                    PrinterCase{"Cancelled", PrinterChoice::Outcome::Cancelled, true, true},
                    PrinterCase{"Failed", PrinterChoice::Outcome::Failed, true, false},
                    PrinterCase{"CancelledWithoutCancelError", PrinterChoice::Outcome::Cancelled, false,
                                false}),
    [](const testing::TestParamInfo<PrinterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
