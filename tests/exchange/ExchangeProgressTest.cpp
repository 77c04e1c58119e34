// What the progress window shows during an export or import.
#include <gtest/gtest.h>

#include <filesystem>

#include "exchange/Exchange.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "shell/Progress.h"
#include "support/Commands.h"
#include "support/RecordingUi.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

class ExchangeProgress : public testing::Test {
 protected:
  void SetUp() override {
    WriteServiceForm(t);
    t.program.ui = &ui;
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    ui.events.clear();
    ui.statuses.clear();
    t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=x\r\n");
  }
  // Index of the first event equal to `what` at or after `from`, -1 if none.
  int Find(const std::string& what, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < ui.events.size(); ++i)
      if (ui.events[i] == what) return static_cast<int>(i);
    return -1;
  }
  TestProgram t;
  RecordingUi ui{t.program};
};

// Export and import each: the file dialog first, with the main window enabled,
// then the progress window with the step's status, closed again at the end.
struct ExchangeStep {
  const char* name;
  void (*run)(Program&);
  const char* dialog;  // the file dialog's event
  const char* status;  // what the progress window says meanwhile
  // Prepares the folder and returns the file the user picks.
  std::string (*pick)(TestProgram&);
};
void PrintTo(const ExchangeStep& c, std::ostream* os) { *os << c.name; }

class ExchangeProgressSteps : public ExchangeProgress, public testing::WithParamInterface<ExchangeStep> {};

TEST_P(ExchangeProgressSteps, ShowsItsStatusAndClosesTheWindow) {
  const ExchangeStep& c = GetParam();
  ui.fileAnswers.push_back(c.pick(t));
  c.run(t.program);
  EXPECT_TRUE(ui.messages.empty());
  int dialog = Find(c.dialog);
  int shown = Find("show:Progress", dialog);
  ASSERT_GE(dialog, 0);
  ASSERT_GT(shown, dialog);  // the dialog comes while the main window is enabled
  EXPECT_GT(Find("unload:Progress", shown), shown);
  EXPECT_TRUE(ui.Saw(c.status));
  EXPECT_EQ(t.program.progressWindow[ProgressControl::StatusText].caption, "");
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ExchangeProgressSteps,
    testing::Values(
        ExchangeStep{"Export", [](Program& p) { ExportData(p); }, "save-dialog", "Saving form data...",
                     [](TestProgram& t) { return t.folder.File("out.QVD"); }},
        ExchangeStep{"Import", [](Program& p) { ImportData(p); }, "open-dialog", "Opening form data...",
                     [](TestProgram& t) { return t.folder.Write("in.QVD", "[Page 2]\r\nPage2.33=y\r\n"); }}),
    ByName());

// A failed export or import: the progress window closes before the message.
class ExchangeProgressFailures : public ExchangeProgress, public testing::WithParamInterface<ExchangeStep> {};

TEST_P(ExchangeProgressFailures, CloseTheWindowBeforeTheirMessage) {
  const ExchangeStep& c = GetParam();
  ui.fileAnswers.push_back(c.pick(t));
  c.run(t.program);
  ASSERT_EQ(ui.messages.size(), 1u);
  int shown = Find("show:Progress");
  int closed = Find("unload:Progress", shown);
  ASSERT_GE(shown, 0);
  EXPECT_GT(closed, shown);
  EXPECT_GT(Find("message:" + ui.messages[0]), closed);
  EXPECT_EQ(t.program.progressWindow[ProgressControl::StatusText].caption, "");
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ExchangeProgressFailures,
    testing::Values(ExchangeStep{"ExportIntoAMissingFolder", [](Program& p) { ExportData(p); }, "save-dialog",
                                 "Saving form data...",
                                 [](TestProgram& t) { return t.folder.File("missing folder/out.QVD"); }},
                    // A folder in the store's place cannot be replaced by the data file.
                    ExchangeStep{"ImportOverAStoreThatIsAFolder", [](Program& p) { ImportData(p); },
                                 "open-dialog", "Opening form data...",
                                 [](TestProgram& t) {
                                   std::filesystem::remove(t.folder.File("SCRATCH1.TXT"));
                                   t.folder.Write("SCRATCH1.TXT/keep.txt", "kept");
                                   return t.folder.Write("in.QVD", "[Page 2]\r\nPage2.33=x\r\n");
                                 }}),
    ByName());

}  // namespace
}  // namespace qv::test
