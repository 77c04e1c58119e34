// Print and Export from the keyboard, in the middle of a form: the page and what
// was typed on it stay on the screen, and the status bar says what was done.
#include <QLineEdit>
#include <QStatusBar>
#include <vector>

#include "qt/desktop/DesktopTest.h"

namespace qv::test {
namespace {

// A printer that keeps the lines it was given.
class KeptLinesPrinter : public Printer {
 public:
  std::vector<std::string> lines;
  PrintResult BeginDocument(const std::string&) override { return {}; }
  PrintResult PrintLine(const std::string& line) override {
    lines.push_back(line);
    return {};
  }
  PrintResult EndDocument() override { return {}; }
};

class StayOnThePage : public OnDesktop {
 protected:
  KeptLinesPrinter printer;

  void SetUp() override {
    OnDesktop::SetUp();
    program.printer = &printer;
    ASSERT_NO_FATAL_FAILURE(StartBundledForm());
    Keys("Return");
    ASSERT_EQ(program.currentPage, 2);
    TypeText("Ada");
  }

  std::string StatusText() {
    auto* bar = ui.MainWindowWidget()->statusBar();
    auto* text = bar->findChild<QLabel*>();
    return text ? text->text().toStdString() : std::string();
  }

  void ExpectStillOnPageTwoWithWhatWasTyped() {
    EXPECT_EQ(program.currentPage, 2);
    auto* name = qobject_cast<QLineEdit*>(W("Edit1"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible()) << "the field left the screen";
    EXPECT_EQ(name->text(), "Ada");
  }
};

TEST_F(StayOnThePage, PrintOnPageTwoPrintsWhatWasTypedAndStaysThere) {
  ui.printerAnswers.push_back({PrinterChoice::Outcome::Chosen, "Desk Printer", ""});
  Keys("ctrl+p");
  ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
  ExpectStillOnPageTwoWithWhatWasTyped();
  bool printedName = false;
  for (const std::string& line : printer.lines)
    printedName = printedName || line.find("Ada") != std::string::npos;
  EXPECT_TRUE(printedName) << "what was typed on the page shown was not printed";
  EXPECT_NE(StatusText().find("Printed on Desk Printer."), std::string::npos) << StatusText();
  // The page goes on as before: Enter leaves it.
  Keys("Return");
  EXPECT_EQ(program.currentPage, 3);
}

TEST_F(StayOnThePage, ExportOnPageTwoSavesWhatWasTypedAndStaysThere) {
  const std::string data = folder.File("request.qvd");
  ui.fileAnswers.push_back(data);
  Keys("ctrl+e");
  ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
  ExpectStillOnPageTwoWithWhatWasTyped();
  QFile saved(QString::fromStdString(data));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "nothing was exported";
  EXPECT_TRUE(saved.readAll().contains("Ada"));
  EXPECT_NE(StatusText().find("Exported to " + data + "."), std::string::npos) << StatusText();
}

}  // namespace
}  // namespace qv::test
