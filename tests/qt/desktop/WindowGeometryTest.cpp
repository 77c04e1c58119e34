// Nothing is cut off under a window manager: the wizard's buttons and field frame
// stay inside the main window's client area, the progress bar and the About box's
// lines inside their windows.
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "Version.h"
#include "qt/desktop/DesktopTest.h"
#include "shell/About.h"
#include "shell/Progress.h"

namespace qv::test {
namespace {

class MainWindowOnDesktop : public OnDesktop {
 protected:
  // The buttons and the page's frame lie wholly inside the area between the menu bar
  // and the status bar.
  void ExpectWizardInsideClientArea(const char* when) { ExpectInsideClientArea(when, true); }
  void ExpectButtonsInsideClientArea(const char* when) { ExpectInsideClientArea(when, false); }
  void ExpectInsideClientArea(const char* when, bool group) {
    QWidget* client = ui.MainWindowWidget()->centralWidget();
    for (const char* name : {"BackButton", "NextButton", "ExitButton", "EditGroup"}) {
      if (!group && std::string_view(name) == "EditGroup") continue;
      QWidget* w = W(name);
      ASSERT_TRUE(w->isVisible()) << name << " " << when;
      QRect r = RectIn(w, client);
      EXPECT_TRUE(client->rect().contains(r))
          << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
          << " runs out of the client area " << client->width() << "x" << client->height() << " " << when;
    }
  }
};

TEST_F(MainWindowOnDesktop, ButtonsAndFrameStayInsideTheClientAreaAfterNextAndResizing) {
  StartBundledForm();
  QMainWindow* main = ui.MainWindowWidget();
  const QSize design = main->size();
  EXPECT_EQ(design, QSize(583, 427));

  Click("NextButton");
  ASSERT_EQ(program.currentPage, 2);
  // The title bar comes on top of the window's size; nothing is taken off it.
  EXPECT_EQ(main->size(), design);
  EXPECT_GT(main->frameGeometry().height(), main->height());
  ExpectWizardInsideClientArea("after the first Next");

  main->resize(design + QSize(160, 90));
  Settle(400);
  EXPECT_EQ(main->size(), design + QSize(160, 90));
  ExpectWizardInsideClientArea("after growing the window");

  // Smaller than its design, the window keeps its size: the page scrolls beneath
  // the buttons, which stay in view.
  main->resize(400, 300);
  Settle(400);
  EXPECT_EQ(main->size(), QSize(400, 300));
  ExpectButtonsInsideClientArea("after shrinking below the design size");
  auto* area = main->findChild<QScrollArea*>("PageArea");
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->widget()->rect().contains(RectIn(W("EditGroup"), area->widget())));
  EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "the rest of the page is reached by scrolling";

  Click("BackButton");
  Click("NextButton");
  EXPECT_EQ(main->size(), QSize(400, 300)) << "a page shown before leaves the user's size";
  ExpectButtonsInsideClientArea("after Back and Next");
}

// The attachment list is designed across both of its buttons, so it takes their
// width rather than the first button's column alone.
TEST_F(OnDesktop, AttachmentListIsAsWideAsItsTwoButtons) {
  StartForm(
      "[Script]\r\nFormTitle=Receipts\r\nPageBitmap=page.png\r\nTitleBitmap=title.png\r\n"
      "TotalPages=2\r\nAlias=desk@example.com\r\nI1=Welcome.\r\nI2=Attach your receipts.\r\n"
      "F2FIELD=FILES, Receipts\r\nF2LABELS=Receipts\r\n");
  Click("NextButton");
  ASSERT_EQ(program.currentPage, 2);
  QWidget* page = W("FilesGroup");
  const QRect list = RectIn(W("FileList"), page), add = RectIn(W("AddFileButton"), page),
              remove = RectIn(W("RemoveFileButton"), page);
  EXPECT_LE(list.left(), add.left() + 1);
  EXPECT_GE(list.right(), remove.right() - 1)
      << "the list ends at " << list.right() << ", its Remove button at " << remove.right();
}

TEST_F(OnDesktop, ProgressBarLiesWhollyInsideItsWindow) {
  StartBundledForm();
  ui.Run([this] {
    ShowProgress(program, ProgressCommand::Start);
    ShowStatus(program, "Sending form via email...");
    ShowProgress(program, 60);
  });
  Settle();
  QWidget* window = ui.WindowWidget(WindowId::Progress);
  ASSERT_TRUE(window->isVisible());
  for (const char* name : {"ProgressBar", "StatusText"}) {
    QWidget* w = ui.ControlWidget(WindowId::Progress, name);
    EXPECT_TRUE(window->rect().contains(RectIn(w, window))) << name << " runs out of the progress window";
  }
  ui.Run([this] { ShowProgress(program, ProgressCommand::Stop); });
}

TEST_F(OnDesktop, AboutBoxShowsItsCopyrightLineWhole) {
  StartBundledForm();
  bool checked = false;
  QTimer::singleShot(300, [&] {
    QWidget* about = ui.WindowWidget(WindowId::About);
    EXPECT_TRUE(about->isVisible());
    auto* copyright = qobject_cast<QLabel*>(ui.ControlWidget(WindowId::About, "LegalCopyright"));
    ASSERT_NE(copyright, nullptr);
    EXPECT_EQ(copyright->text().toStdString(), QUORVANE_LEGAL_COPYRIGHT);
    EXPECT_TRUE(about->rect().contains(RectIn(copyright, about)));
    // The whole line fits the label: on one line, or wrapped within its height.
    const int needed = copyright->wordWrap()
                           ? copyright->heightForWidth(copyright->width())
                           : copyright->fontMetrics().boundingRect(copyright->text()).height();
    const int width = copyright->fontMetrics().horizontalAdvance(copyright->text());
    if (!copyright->wordWrap()) {
      EXPECT_LE(width, copyright->contentsRect().width());
    }
    EXPECT_LE(needed, copyright->contentsRect().height());
    for (const char* name : {"ProductName", "FileDescription", "Version", "OkButton"}) {
      QWidget* w = ui.ControlWidget(WindowId::About, name);
      EXPECT_TRUE(about->rect().contains(RectIn(w, about))) << name;
    }
    checked = true;
    ui.Run([this] { AboutOk(program); });
  });
  ui.Run([this] { OnMainClick(program, MainControl::AboutMenu); });
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace qv::test
