// What the progress window shows during an export or import.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "exchange/Exchange.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "shell/Progress.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Notes the status line each time pending events are let run (ShowStatus does).
class StatusUi : public FakeUi {
 public:
  Program* program = nullptr;
  std::vector<std::string> statuses;
  void DoEvents() override {
    FakeUi::DoEvents();
    if (program) statuses.push_back(program->progressWindow[ProgressControl::StatusText].caption);
  }
};

class ExchangeProgress : public testing::Test {
 protected:
  void SetUp() override {
    WriteServiceForm(t);
    ui.program = &t.program;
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
  bool Saw(const std::string& status) {
    return std::find(ui.statuses.begin(), ui.statuses.end(), status) != ui.statuses.end();
  }
  TestProgram t;
  StatusUi ui;
};

TEST_F(ExchangeProgress, ExportShowsItsStatusAndClosesTheWindow) {
  ui.fileAnswers.push_back(t.folder.File("out.QVD"));
  ExportData(t.program);
  EXPECT_TRUE(ui.messages.empty());
  int dialog = Find("save-dialog");
  int shown = Find("show:Progress", dialog);
  ASSERT_GE(dialog, 0);
  ASSERT_GT(shown, dialog);  // the dialog comes while the main window is enabled
  EXPECT_GT(Find("unload:Progress", shown), shown);
  EXPECT_TRUE(Saw("Saving form data..."));
  EXPECT_EQ(t.program.progressWindow[ProgressControl::StatusText].caption, "");
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

TEST_F(ExchangeProgress, ExportFailureClosesTheWindowBeforeItsMessage) {
  ui.fileAnswers.push_back(t.folder.File("missing folder/out.QVD"));
  ExportData(t.program);
  ASSERT_EQ(ui.messages.size(), 1u);
  int shown = Find("show:Progress");
  int closed = Find("unload:Progress", shown);
  int message = Find("message:" + ui.messages[0]);
  ASSERT_GE(shown, 0);
  EXPECT_GT(closed, shown);
  EXPECT_GT(message, closed);
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

TEST_F(ExchangeProgress, ImportShowsItsStatusAndClosesTheWindow) {
  ui.fileAnswers.push_back(t.folder.Write("in.QVD", "[Page 2]\r\nPage2.33=y\r\n"));
  ImportData(t.program);
  EXPECT_TRUE(ui.messages.empty());
  int dialog = Find("open-dialog");
  int shown = Find("show:Progress", dialog);
  ASSERT_GT(shown, dialog);
  EXPECT_GT(Find("unload:Progress", shown), shown);
  EXPECT_TRUE(Saw("Opening form data..."));
  EXPECT_EQ(t.program.progressWindow[ProgressControl::StatusText].caption, "");
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

TEST_F(ExchangeProgress, ImportFailureClosesTheWindowBeforeItsMessage) {
  // A folder in the store's place cannot be replaced by the data file.
  std::filesystem::remove(t.folder.File("SCRATCH1.TXT"));
  t.folder.Write("SCRATCH1.TXT/keep.txt", "kept");
  ui.fileAnswers.push_back(t.folder.Write("in.QVD", "[Page 2]\r\nPage2.33=x\r\n"));
  ImportData(t.program);
  ASSERT_EQ(ui.messages.size(), 1u);
  int shown = Find("show:Progress");
  int closed = Find("unload:Progress", shown);
  ASSERT_GE(shown, 0);
  EXPECT_GT(closed, shown);
  EXPECT_GT(Find("message:" + ui.messages[0]), closed);
  EXPECT_EQ(t.program.progressWindow[ProgressControl::StatusText].caption, "");
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

}  // namespace
}  // namespace qv::test
