// Help in the program's own window: F1 shows the shipped manual at the chapter on
// filling in a form, its links are followed in place, and Esc closes it.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include "events/Events.h"
#include "qt/HelpWindow.h"
#include "qt/QtTestSupport.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// The real help window, where the other tests only note that help was asked for.
class HelpUi : public TestQtUi {
 public:
  bool ShowHelp(const std::string& manualPath, const std::string& chapter) override {
    return qt::QtFrontEnd::ShowHelp(manualPath, chapter);
  }
};

class HelpWindowTest : public ::testing::Test {
 protected:
  TempFolder folder;
  Program program;
  HelpUi ui;

  void SetUp() override {
    program.programFolder = folder.path();
    QFile manual(QStringLiteral(QUORVANE_SOURCE_DIR "/docs/manual.html"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    folder.Write("quorvane.html", manual.readAll().toStdString());
    ui.Attach(program);
    program.mainWindow.visible = true;
    ui.Sync();
    Activate(ui.MainWindowWidget());
  }

  qt::HelpWindow* Help() { return ui.HelpWindowWidget(); }
  QString Chapter() { return Help()->browser()->source().fragment(); }
};

TEST_F(HelpWindowTest, F1ShowsTheManualAtTheChapterOnFillingInAndItsLinksWork) {
  PressKey(ui.MainWindowWidget(), Qt::Key_F1);
  ASSERT_NE(Help(), nullptr) << "F1 showed no help window";
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
  EXPECT_TRUE(Help()->isVisible());
  EXPECT_EQ(Chapter(), "filling");
  QTextBrowser* text = Help()->browser();
  EXPECT_GT(text->verticalScrollBar()->value(), 0) << "the chapter is not what the window shows";
  EXPECT_TRUE(text->toPlainText().contains("Filling in a form")) << "the manual was not read";

  // The keyboard is in the manual: Tab reaches a link and Enter follows it; Alt+Left comes back.
  ASSERT_TRUE(text->hasFocus() || text->viewport()->hasFocus());
  PressKey(text, Qt::Key_Tab);
  PressKey(text, Qt::Key_Return);
  EXPECT_NE(Chapter(), "filling") << "Enter on a link went nowhere";
  EXPECT_FALSE(Chapter().isEmpty());
  auto* back = Help()->findChild<QPushButton*>("HelpBackButton");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isEnabled());
  back->click();
  EXPECT_EQ(Chapter(), "filling");

  PressKey(text, Qt::Key_Escape);
  EXPECT_FALSE(Help()->isVisible());
  // Asked for again, the one window comes back.
  qt::HelpWindow* first = Help();
  ui.Run([this] { OnMainClick(program, MainControl::HelpContentsMenu); });
  EXPECT_EQ(Help(), first);
  EXPECT_TRUE(Help()->isVisible());
}

TEST_F(HelpWindowTest, AFileThatIsNoManualIsSaid) {
  folder.Write("quorvane.html", "");
  ui.Run([this] { OnMainClick(program, MainControl::HelpContentsMenu); });
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages.front(), "Cannot show the manual " + folder.File("quorvane.html") + ".");
}

}  // namespace
}  // namespace qv::test
