/*
 * Checks what StartFreshForm does to a program that is already in use. Most tests write a settings
 * file, put known values into the program, call StartFreshForm or click its menu command, then
 * compare the program, its window, the recorded messages and the scratch file on disk. Two
 * parameterized suites feed it scripts: one covers how TotalPages becomes a page count, the other
 * covers scripts that lack a required parameter and so end the program. MessUp supplies the old
 * state, so a value that was reset can be told from one that was left alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "events/Events.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "store/Scratch.h"
#include "support/RowName.h"
#include "model/CommandLine.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// The state of a form somewhere in the middle of being filled in.
void MessUp(Program& program) {
  // The values differ from those a fresh form shows: page 3 against 1, "Submit" against "Next >",
  // a notes limit of 10 against 3072. A check for the fresh value therefore cannot pass on a
  // leftover.
  Window& main = program.mainWindow;
  program.currentPage = 3;
  program.dataFile = "/somewhere/data.QVD";
  program.recordedChoice = 4;
  program.fileDialog.Flags = 0;
  main.caption = "Old caption";
  main[MainControl::PagePicture].picture = "/old/picture.png";
  main[MainControl::Instruction].caption = "Old instruction";
  main[MainControl::BackButton].enabled = true;
  main[MainControl::NextButton].caption = "Submit";
  main[MainControl::NextButton].enabled = false;
  main[MainControl::Notes].maxLength = 10;
  for (MainControl frame : fields::kFrames) main[frame].visible = true;
}

TEST(FreshForm, PutsTheFormBackOnItsWelcomePage) {
  TestProgram t;
  WriteServiceForm(t);
  // Uses the same section and key that are read back below, so an old answer that survived the
  // restart would show up there.
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=Desk lamp\r\n");
  MessUp(t.program);

  StartFreshForm(t.program);

  const Window& main = t.program.mainWindow;
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.fileDialog.Flags, 2099206);
  EXPECT_EQ(t.program.pageCount, 3);
  EXPECT_EQ(t.program.currentPage, 1);
  // The fixture's instruction has three spaces at each end; the caption is expected without them.
  EXPECT_EQ(main[MainControl::Instruction].caption, "Welcome. Press Next to begin.");
  for (MainControl frame : fields::kFrames) EXPECT_FALSE(main[frame].visible) << frame;
  EXPECT_FALSE(main[MainControl::BackButton].enabled);
  EXPECT_TRUE(main[MainControl::NextButton].enabled);
  EXPECT_EQ(main[MainControl::NextButton].caption, "Next >");
  EXPECT_EQ(main[MainControl::Notes].maxLength, 3072);
  // The store is emptied but not deleted: the file must still exist, and a lookup in it must give
  // an empty string.
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "");
  EXPECT_TRUE(std::filesystem::is_regular_file(t.folder.File("SCRATCH1.TXT")));
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "");
  // The choice recorded in the form before skips nothing in this one.
  EXPECT_EQ(t.program.recordedChoice, 0);
  // Left as they were.
  EXPECT_EQ(t.program.dataFile, "/somewhere/data.QVD");
  EXPECT_EQ(main.caption, "Old caption");
  EXPECT_EQ(main[MainControl::PagePicture].picture, "/old/picture.png");
}

TEST(FreshForm, KeepsTheActiveScript) {
  TestProgram t;
  WriteServiceForm(t);
  std::string other = t.WriteScript("other.qvm", "TotalPages=5\r\nAlias=x\r\nI1=Other form");
  // The settings file describes three pages and this script five, so a count of 5 proves that the
  // active script was read and scriptFile was not reset to the settings file.
  t.program.scriptFile = other;
  StartFreshForm(t.program);
  EXPECT_EQ(t.program.scriptFile, other);
  EXPECT_EQ(t.program.pageCount, 5);
  EXPECT_EQ(t.program.mainWindow[MainControl::Instruction].caption, "Other form");
}

TEST(FreshForm, MenuCommandRunsIt) {
  TestProgram t;
  WriteServiceForm(t);
  MessUp(t.program);
  // Goes through the window's click handler instead of calling StartFreshForm, so it covers the
  // link between menu and function. Two reset values are enough to show that it ran.
  OnMainClick(t.program, MainControl::FreshFormMenu);
  EXPECT_EQ(t.program.currentPage, 1);
  EXPECT_EQ(t.program.mainWindow[MainControl::NextButton].caption, "Next >");
}

TEST(FreshForm, CreatesAMissingScratchStore) {
  TestProgram t;
  WriteServiceForm(t);
  StartFreshForm(t.program);
  EXPECT_TRUE(std::filesystem::is_regular_file(t.folder.File("SCRATCH1.TXT")));
}

TEST(FreshForm, ScratchStoreThatIsAFolderIsPassedOver) {
  TestProgram t;
  WriteServiceForm(t);
  // Writing a file beneath this name makes SCRATCH1.TXT a folder, which cannot be emptied like a
  // file. The start must still finish without a message.
  t.folder.Write("SCRATCH1.TXT/inside", "x");
  StartFreshForm(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.currentPage, 1);
  EXPECT_EQ(t.program.mainWindow[MainControl::NextButton].caption, "Next >");
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT/inside"), "x");  // nothing lost
}

struct PageCountCase {
  const char* totalPages;
  int16_t expected;  // with 9 before
};
void PrintTo(const PageCountCase& c, std::ostream* os) {
  *os << '"' << c.totalPages << "\" gives " << c.expected;
}

class FreshFormPageCount : public testing::TestWithParam<PageCountCase> {};

TEST_P(FreshFormPageCount, ConvertsTotalPages) {
  TestProgram t;
  // Alias is present because a script without it is refused, which would end the start before the
  // first page.
  t.WriteSettings("TotalPages=" + std::string(GetParam().totalPages) + "\r\nAlias=a");
  // No convertible row expects 9, so a result of 9 means that the text was rejected and the
  // earlier count kept.
  t.program.pageCount = 9;
  StartFreshForm(t.program);
  EXPECT_EQ(t.program.pageCount, GetParam().expected);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.currentPage, 1);
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.6 gives 3. Surrounding
// blanks are accepted, but trailing words and hex notation are not. 32767 is the largest value a
// 16-bit count holds, so 40000 and -40000 leave the 9 in place.
INSTANTIATE_TEST_SUITE_P(Cases, FreshFormPageCount,
                         testing::Values(PageCountCase{"3", 3}, PageCountCase{"2.6", 3},
                                         PageCountCase{"2.5", 2}, PageCountCase{"3.5", 4},
                                         PageCountCase{"  7  ", 7}, PageCountCase{"3 pages", 9},
                                         PageCountCase{"40000", 9}, PageCountCase{"-40000", 9},
                                         PageCountCase{"32767", 32767}, PageCountCase{"0x10", 9},
                                         PageCountCase{"three", 9}),
                         [](const auto& info) { return test::RowName(info.index, info.param.totalPages); });

struct FreshRefusal {
  const char* name;
  const char* script;
  // Only the opening sentence; the test appends the advice that names the settings file.
  const char* message;
};
void PrintTo(const FreshRefusal& c, std::ostream* os) { *os << c.name; }

class FreshFormRefusal : public testing::TestWithParam<FreshRefusal> {};

TEST_P(FreshFormRefusal, EndsWithTheMessageAndChangesNothingElse) {
  TestProgram t;
  t.WriteSettings(GetParam().script);
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=kept\r\n");
  MessUp(t.program);

  StartFreshForm(t.program);

  // Comparing the whole list also proves that just one message appears, even when both parameters
  // are missing.
  EXPECT_EQ(
      FirstLines(t.ui.messages),
      std::vector<std::string>{std::string(GetParam().message) + "  Add it to the [Script] section of " +
                               t.folder.File("QUORVANE.INI") + " to repair this installation."});
  EXPECT_TRUE(t.program.ended);
  EXPECT_EQ(t.program.exitCode, kFailureExitCode);
  EXPECT_EQ(t.ui.events.back(), "end");
  // Ending at once: the scratch files stay on disk and nothing else was done.
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "[Page 2]\r\nPage2.33=kept\r\n");
  // Page 3 and "Submit" come from MessUp, so the refusal must happen before the form is reset.
  EXPECT_EQ(t.program.currentPage, 3);
  EXPECT_EQ(t.program.mainWindow[MainControl::NextButton].caption, "Submit");
}

// With both parameters missing, TotalPages is the one reported, so it is tested first. An Alias of
// blanks alone counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreshFormRefusal,
    testing::Values(FreshRefusal{"NoTotalPages", "Alias=a",
                                 "Sorry, but this application's script file is missing the TotalPages "
                                 "parameter."},
                    FreshRefusal{"NeitherTotalPagesNorAlias", "I1=x",
                                 "Sorry, but this application's script file is missing the TotalPages "
                                 "parameter."},
                    FreshRefusal{"NoAlias", "TotalPages=3",
                                 "Sorry, but this application's script file is missing the Alias "
                                 "parameter."},
                    FreshRefusal{"BlankAlias", "TotalPages=3\r\nAlias=   ",
                                 "Sorry, but this application's script file is missing the Alias "
                                 "parameter."}),
    [](const testing::TestParamInfo<FreshRefusal>& info) { return std::string(info.param.name); });

// The parameter only has to be present: "many" is not refused like a missing TotalPages, it just
// leaves the page count unchanged.
TEST(FreshForm, TotalPagesThatIsNoNumberStillPassesTheTest) {
  TestProgram t;
  t.WriteSettings("TotalPages=many\r\nAlias=a");
  StartFreshForm(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.pageCount, 0);  // nothing read before
}

}  // namespace
}  // namespace qv::test
