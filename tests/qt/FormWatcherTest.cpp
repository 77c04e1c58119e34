// quorvane --watch: the real window follows its form script on disk.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <cstdio>

#include "events/Events.h"
#include "qt/FormWatcher.h"
#include "qt/QtTestSupport.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

std::string Form(const std::string& instruction2, const std::string& label) {
  return "[Script]\nFormTitle=Desk Move\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=3\n"
         "Alias=Facilities\nI1=Welcome.\nI2=" +
         instruction2 +
         "\nF2FIELD=EDITS, Contact\nF2SWITCH=1\n"
         "F2LABELS=" +
         label + "\nI3=Done?\n";
}

class WatchedForm : public ::testing::Test {
 protected:
  TempFolder folder;
  FixedClock clock;
  Program program;
  TestQtUi ui;
  std::string form;

  void SetUp() override {
    folder.Write("QUORVANE.INI", "[Settings]\n");
    for (const char* name : {"page.png", "title.png"}) {
      QImage img(QSize(20, 20), QImage::Format_RGB32);
      img.fill(Qt::darkCyan);
      ASSERT_TRUE(img.save(QString::fromStdString(folder.File(name))));
    }
    form = folder.Write("form.qvm", Form("Who are you?", "*Name"));
    program.programFolder = folder.path();
    program.commandLine = form;
    program.clock = &clock;
    ui.Attach(program);
    ui.Run([this] { OnMainLoad(program); });
    Pump();
  }

  QWidget* W(std::string_view name) { return ui.ControlWidget(WindowId::Main, name); }
  QString Instruction() { return qobject_cast<QLabel*>(W("Instruction"))->text(); }
  // The status line a screen reader reads: the page position, then the form's note.
  QString Status() {
    auto* line = ui.MainWindowWidget()->statusBar()->findChild<QLabel*>("StatusBarText");
    return line ? line->text() : QString();
  }

  // Lets the watcher see the change; true once the instruction reads `expected`.
  bool WaitForInstruction(const QString& expected) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      if (Instruction() == expected) return true;
    }
    return false;
  }
};

TEST_F(WatchedForm, ReloadsOnSaveAndOnRenameKeepingPageAndValues) {
  qt::FormWatcher watcher(ui, QString::fromStdString(form));
  qobject_cast<QPushButton*>(W("NextButton"))->click();
  Pump();
  ASSERT_EQ(Instruction(), "Who are you?");
  auto* name = qobject_cast<QLineEdit*>(W("Edit1"));
  name->setFocus();
  Type(name, "Ada");

  // Saved in place.
  folder.Write("form.qvm", Form("Your name, please.", "*Full name"));
  ASSERT_TRUE(WaitForInstruction("Your name, please."));
  EXPECT_EQ(program.currentPage, 2);
  EXPECT_EQ(name->text(), "Ada");
  // A label too long for its box is shortened on screen; its name stays whole.
  EXPECT_EQ(W("Edit1Label")->accessibleName().toStdString(), "Full name");
  EXPECT_EQ(Status().toStdString(), "Page 2 of 3");

  // Saved as editors do: a new file renamed over the old one, this time with a typo.
  folder.Write("form.qvm.new", Form("Who is asking?", "*Full name") + "Alais=x\n");
  ASSERT_EQ(std::rename(folder.File("form.qvm.new").c_str(), form.c_str()), 0);
  ASSERT_TRUE(WaitForInstruction("Who is asking?"));
  EXPECT_EQ(name->text(), "Ada");
  EXPECT_TRUE(Status().endsWith("form.qvm:13: Alais is not a known key; did you mean Alias?"))
      << Status().toStdString();

  // And the watch goes on after the rename.
  folder.Write("form.qvm", Form("Third save.", "*Full name"));
  EXPECT_TRUE(WaitForInstruction("Third save."));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace qv::test
