// PrintFormText with a scripted printer dialog and printer: the silent cancel,
// the failures and their one message, and the lines with the bar's values.
#include <gtest/gtest.h>

#include <filesystem>

#include "output/Output.h"
#include "shell/FileDialogs.h"
#include "store/Scratch.h"
#include "support/Commands.h"
#include "support/FakePrinter.h"
#include "support/RecordingUi.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Runs PrintFormText from composing the text to the end of the print job, with the dialog's
// answers queued in advance and a fake printer that records what it is given. The order under test
// is compose, ask for a printer, begin the job, send the lines, end the job, then report a failure
// if there was one. Cancelling stops after the dialog without a word. Each failure gives exactly
// one message, built from the description supplied by the dialog or the printer.
PrinterChoice Chosen(const std::string& name) { return {PrinterChoice::Outcome::Chosen, name, {}}; }

class Print : public ::testing::Test {
 protected:
  TestProgram t;
  // Declared after t because both fakes are constructed from its program, and members are
  // initialised in the order of their declaration.
  RecordingUi ui{t.program};
  FakePrinter printer{t.program};

  void SetUp() override {
    t.program.ui = &ui;
    t.program.printer = &printer;
    t.program.mainWindow.caption = "Service Request";
    t.program.pageCount = 2;
  }
};

TEST_F(Print, CancellingTheDialogSaysNothingAndLeavesCancelErrorSet) {
  ui.printerAnswers.push_back({PrinterChoice::Outcome::Cancelled, {}, {}});
  PrintFormText(t.program);
  EXPECT_EQ(ui.printerDialogs, 1);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(printer.begun, 0);
  EXPECT_TRUE(t.program.fileDialog.CancelError);
  EXPECT_FALSE(t.program.progressWindow.loaded);
  EXPECT_TRUE(t.program.mainWindow.enabled);
  EXPECT_TRUE(std::filesystem::exists(t.folder.File("SCRATCH2.TXT")));  // composed all the same
}

TEST_F(Print, TheDialogRunsWithTheMainWindowEnabledAfterComposing) {
  ui.printerAnswers.push_back({PrinterChoice::Outcome::Cancelled, {}, {}});
  PrintFormText(t.program);
  // Looks at the event directly before the dialog. Closing the progress window ends with the focus
  // going to the main window, so finding that event there shows that the window was closed first.
  auto at = std::find(ui.events.begin(), ui.events.end(), "printer-dialog");
  ASSERT_NE(at, ui.events.end());
  EXPECT_EQ(*(at - 1), "focus:Main");  // the progress window of the composition is down
}

TEST_F(Print, AFailingDialogIsReportedWithItsDescription) {
  ui.printerAnswers.push_back({PrinterChoice::Outcome::Failed, {}, "No printers are installed"});
  PrintFormText(t.program);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Printing has failed due to No printers are installed."});
  EXPECT_FALSE(t.program.fileDialog.CancelError);
  EXPECT_EQ(printer.begun, 0);
}

TEST_F(Print, ThreeLinesGoToTheChosenPrinterWithTheBarAtTenTwentyThirty) {
  WriteScratch(t.program, "Email Section 2", "Item33", "Product: Desk lamp");
  WriteScratch(t.program, "Email Section 2", "Item32", "Quantity: 2");
  ui.printerAnswers.push_back(Chosen("QuorvaneTestPDF"));
  PrintFormText(t.program);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(printer.printerName, "QuorvaneTestPDF");
  EXPECT_EQ(printer.lines, (std::vector<std::string>{"SERVICE REQUEST - 3/5/97 10:20:30 AM",
                                                     "Product: Desk lamp", "Quantity: 2"}));
  EXPECT_EQ(printer.barAtLine, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(ui.statuses, (std::vector<std::string>{"", "Reading Form Values...", "", "Sending job..."}));
  EXPECT_EQ(printer.begun, 1);
  EXPECT_EQ(printer.ended, 1);
  EXPECT_FALSE(t.program.fileDialog.CancelError);
  EXPECT_FALSE(t.program.progressWindow.loaded);
  EXPECT_TRUE(t.program.mainWindow.enabled);
  EXPECT_EQ(t.program.progressWindow[ProgressControl::StatusText].caption, "");
}

TEST_F(Print, EveryLineOfTheFormTextIsPrintedInOrderAndTheBarStopsAtHundred) {
  WriteScratch(t.program, "Email Section 1", "Section", "Notes");
  WriteScratch(t.program, "Email Section 1", "Item26",
               "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine");
  ui.printerAnswers.push_back(Chosen("Office"));
  PrintFormText(t.program);
  std::vector<std::string> expected = {"SERVICE REQUEST - 3/5/97 10:20:30 AM",
                                       " ",
                                       "[ NOTES ]",
                                       "one",
                                       "two",
                                       "three",
                                       "four",
                                       "five",
                                       "six",
                                       "seven",
                                       "eight",
                                       "nine"};
  EXPECT_EQ(printer.lines, expected);
  EXPECT_EQ(printer.barAtLine, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100, 100}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Print, AFailingLineIsReportedAfterTheJobIsEnded) {
  ui.printerAnswers.push_back(Chosen("Office"));
  WriteScratch(t.program, "Email Section 2", "Item33", "Product: Desk lamp");
  WriteScratch(t.program, "Email Section 2", "Item32", "Quantity: 2");
  // Makes the second of the three lines fail.
  printer.failLine = 2;
  PrintFormText(t.program);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Printing has failed due to Out of paper."});
  // The third line is still handed to the printer after the failure, and the job is ended once, so
  // a failed line does not leave the job open.
  EXPECT_EQ(printer.lines.size(), 3u);
  EXPECT_EQ(printer.ended, 1);
  // By the time the message appears the progress window has to be gone and the main window usable
  // again.
  EXPECT_TRUE(ui.mainEnabledAtMessage);
  EXPECT_FALSE(ui.progressLoadedAtMessage);
}

TEST_F(Print, APrinterThatCannotStartOrEndTheJobIsReported) {
  ui.printerAnswers.push_back(Chosen("Office"));
  printer.beginError = "The printer is offline";
  PrintFormText(t.program);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Printing has failed due to The printer is offline."});
  // A job that could not begin must not be sent any lines.
  EXPECT_TRUE(printer.lines.empty());

  // The second half reuses the same fakes, so the old message and error are cleared first, and the
  // dialog needs another queued answer.
  ui.messages.clear();
  printer.beginError.clear();
  printer.endError = "the spooler refused the job";
  ui.printerAnswers.push_back(Chosen("Office"));
  PrintFormText(t.program);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Printing has failed due to the spooler refused the job."});
}

TEST_F(Print, AFormTextFileThatCannotBeWrittenStillPrintsTheTextJustComposed) {
  // With a directory in the way there is no text file to read back, so the lines can only come
  // from the text composed in memory.
  std::filesystem::create_directory(t.folder.File("SCRATCH2.TXT"));  // in the way
  WriteScratch(t.program, "Email Section 1", "Item33", "Name: Ada");
  ui.printerAnswers.push_back(Chosen("Office"));
  PrintFormText(t.program);
  EXPECT_TRUE(ui.messages.empty());
  // Stops the test before the index below could reach past the end of the list.
  ASSERT_EQ(printer.lines.size(), 2u);
  EXPECT_EQ(printer.lines[1], "Name: Ada");
}

}  // namespace
}  // namespace qv::test
