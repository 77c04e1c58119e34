// The progress window: opening, moving the bar, closing, the status line, and
// ShowMessage taking the window down before its box.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/MainRoutines.h"
#include "shell/Progress.h"
#include "support/RecordingUi.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

class ProgressWindow : public ::testing::Test {
 protected:
  TestProgram t;
  Control& bar() { return t.program.progressWindow[ProgressControl::ProgressBar]; }
  std::string& status() { return t.program.progressWindow[ProgressControl::StatusText].caption; }
  std::vector<std::string> EventsWithout(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : t.ui.events)
      if (e.rfind(prefix, 0) != 0) out.push_back(e);
    return out;
  }
};

TEST_F(ProgressWindow, StartOpensCentredWithTheBarAtOneAndDisablesTheMainWindow) {
  bar().minimum = 7;
  bar().maximum = 9;
  bar().visible = false;
  ShowProgress(t.program, ProgressCommand::Start);
  EXPECT_EQ(bar().value, 1);
  EXPECT_EQ(bar().minimum, 0);
  EXPECT_EQ(bar().maximum, 100);
  EXPECT_TRUE(bar().visible);
  EXPECT_TRUE(t.program.progressWindow.loaded);
  EXPECT_TRUE(t.program.progressWindow.visible);
  EXPECT_FALSE(t.program.mainWindow.enabled);
  EXPECT_EQ(t.ui.events, (std::vector<std::string>{"show:Progress", "owner:Progress"}));
  EXPECT_EQ(t.ui.doEvents, 1);  // it paints before the main window is disabled
  EXPECT_DOUBLE_EQ(t.program.progressWindow.left, (1280 - 222) / 2.0);
  EXPECT_DOUBLE_EQ(t.program.progressWindow.top, (720 - 98) / 2.0);
}

TEST_F(ProgressWindow, StartAgainPutsTheBarBackToOneAndCentresOnlyOnLoad) {
  ShowProgress(t.program, ProgressCommand::Start);
  ShowProgress(t.program, 60);
  t.program.progressWindow.left = 5;  // moved by the user
  ShowProgress(t.program, ProgressCommand::Start);
  EXPECT_EQ(bar().value, 1);
  EXPECT_FALSE(t.program.mainWindow.enabled);
  EXPECT_DOUBLE_EQ(t.program.progressWindow.left, 5);
  ShowProgress(t.program, ProgressCommand::Stop);
  ShowProgress(t.program, ProgressCommand::Start);
  EXPECT_DOUBLE_EQ(t.program.progressWindow.left, (1280 - 222) / 2.0);
}

TEST_F(ProgressWindow, StopClosesAndGivesTheMainWindowBackTwiceInARow) {
  ShowProgress(t.program, ProgressCommand::Start);
  ShowProgress(t.program, 40);
  ShowProgress(t.program, ProgressCommand::Stop);
  EXPECT_EQ(bar().value, 0);
  EXPECT_FALSE(bar().visible);
  EXPECT_FALSE(t.program.progressWindow.loaded);
  EXPECT_FALSE(t.program.progressWindow.visible);
  EXPECT_TRUE(t.program.mainWindow.enabled);
  ShowProgress(t.program, ProgressCommand::Stop);
  EXPECT_TRUE(t.program.mainWindow.enabled);
  EXPECT_FALSE(t.program.progressWindow.loaded);
  EXPECT_EQ(t.ui.events, (std::vector<std::string>{"show:Progress", "owner:Progress", "unload:Progress",
                                                   "focus:Main", "unload:Progress", "focus:Main"}));
}

// A row tests one of two ways to call ShowProgress: with a text if state is filled, otherwise with
// the number. An expected value of 50 means that the call must change nothing.
struct BarCase {
  const char* name;
  std::string state;  // given as text when not empty
  int number;         // otherwise as a number
  int expected;       // the bar afterwards, starting from 50
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

// ProgressWindow is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ProgressBarValues : public ProgressWindow, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarValues, MoveTheBarOnlyWithinOneToHundred) {
  ShowProgress(t.program, ProgressCommand::Start);
  ShowProgress(t.program, 50);
  bar().visible = false;
  const BarCase& c = GetParam();
  if (c.state.empty())
    ShowProgress(t.program, c.number);
  else
    ShowProgress(t.program, c.state);
  EXPECT_EQ(bar().value, c.expected);
  EXPECT_EQ(bar().visible, c.expected != 50);  // a value that moves the bar shows it
  EXPECT_FALSE(t.program.mainWindow.enabled);  // no number closes the window
}

// Text is read for the number it starts with, so "75 percent" gives 75. "HALF" and "stop" start
// with none and read as 0, which is below 1 and ignored. The limits 1 and 100 are themselves
// accepted, while 0 and 101 are not.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressBarValues,
                         ::testing::Values(BarCase{"Hundred", "", 100, 100}, BarCase{"One", "", 1, 1},
                                           BarCase{"AboveHundred", "", 101, 50}, BarCase{"Zero", "", 0, 50},
                                           BarCase{"Negative", "", -5, 50},
                                           BarCase{"NumberAsText", "42", 0, 42},
                                           BarCase{"LeadingNumberOfText", "75 percent", 0, 75},
                                           BarCase{"WordReadsAsZero", "HALF", 0, 50},
                                           BarCase{"LowerCaseStopIsNoWord", "stop", 0, 50},
                                           BarCase{"TextAboveHundred", "250", 0, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressWindow, LowerCaseStartDoesNotOpen) {
  ShowProgress(t.program, "start");
  EXPECT_FALSE(t.program.progressWindow.loaded);
  EXPECT_TRUE(t.program.mainWindow.enabled);
  EXPECT_TRUE(t.ui.events.empty());
}

TEST_F(ProgressWindow, StatusLineShowsEveryTextButClearAndPaintsAtOnce) {
  ShowProgress(t.program, ProgressCommand::Start);
  // Start has run pending events already, so the count is taken here and the status call has to
  // add exactly one.
  int before = t.ui.doEvents;
  ShowStatus(t.program, "Reading Form Values...");
  EXPECT_EQ(status(), "Reading Form Values...");
  EXPECT_EQ(t.ui.doEvents, before + 1);
  ClearStatus(t.program);
  EXPECT_EQ(status(), "");
  // Lower case or a leading blank makes this ordinary text, which is shown and does not empty the
  // line.
  ShowStatus(t.program, "clear");
  EXPECT_EQ(status(), "clear");
  ShowStatus(t.program, "");
  EXPECT_EQ(status(), "");
  ShowStatus(t.program, " CLEAR");
  EXPECT_EQ(status(), " CLEAR");
}

TEST_F(ProgressWindow, StatusSetWhileClosedIsShownWhenItOpens) {
  ShowStatus(t.program, "Sending job...");
  EXPECT_FALSE(t.program.progressWindow.visible);
  ShowProgress(t.program, ProgressCommand::Start);
  EXPECT_EQ(status(), "Sending job...");
}

TEST_F(ProgressWindow, ShowMessageEndsTheProgressDisplayBeforeItsBox) {
  // This recorder replaces the fixture's own because it also notes how the windows stood at the
  // moment of the message.
  RecordingUi ui(t.program);
  t.program.ui = &ui;
  ShowProgress(t.program, ProgressCommand::Start);
  ShowProgress(t.program, 70);
  ShowStatus(t.program, "Sending form via email...");
  ShowMessage(t.program, "Something went wrong.");
  EXPECT_TRUE(ui.mainEnabledAtMessage);
  EXPECT_FALSE(ui.progressLoadedAtMessage);
  EXPECT_EQ(ui.statusAtMessage, "");
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Something went wrong."});
  // Nothing happens after the box.
  EXPECT_EQ(ui.events.back(), "message:Something went wrong.");
  auto unload = std::find(ui.events.begin(), ui.events.end(), "unload:Progress");
  // The unload has to come before the last event, which is the message. Had it not happened at
  // all, the search would return the end of the list and this check would fail too.
  EXPECT_LT(unload - ui.events.begin(), static_cast<long>(ui.events.size()) - 1);
}

}  // namespace
}  // namespace qv::test
