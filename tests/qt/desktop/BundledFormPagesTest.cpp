// The bundled form page by page on a desktop, in small, middle and large fonts: the
// window, framed, lies on the screen; every control
// the page shows can be reached, in its frame and on the page the window scrolls, with
// the buttons in view; and every text is shown whole in its control, or shortened
// with "…" and the whole as tooltip, or in a place that scrolls through it. ctest
// runs it again on a 1366 x 768 screen at the plain and at twice the scale
// (LaptopScreen.BundledFormPagesAtScale1, ...AtScale2).
// With QUORVANE_SCREENSHOTS naming a folder, each page is also saved as a picture
// of the screen there, to be looked at.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "qt/desktop/DesktopTest.h"

namespace qv::test {
namespace {

class BundledFormPages : public OnDesktop, public ::testing::WithParamInterface<int> {
 protected:
  int points() const { return GetParam(); }

  void ExpectPageShownWhole() {
    Settle(300);
    const double scale = ui.MainWindowWidget()->devicePixelRatioF();
    SCOPED_TRACE("page " + std::to_string(program.currentPage) + " at " + std::to_string(points()) +
                 " pt, scale " + std::to_string(scale));
    QMainWindow* main = ui.MainWindowWidget();
    // The window, frame and all, lies on the screen.
    const QRect frame = main->frameGeometry(), screen = main->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(frame))
        << "the window at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " runs off the screen " << screen.width() << "x" << screen.height();

    QWidget* client = main->centralWidget();
    auto* area = main->findChild<QScrollArea*>("PageArea");
    ASSERT_NE(area, nullptr);
    QWidget* page = area->widget();
    for (const Control& c : model().controls) {
      QWidget* w = W(c.name);
      if (!w || c.kind == ControlKind::Menu || c.kind == ControlKind::StatusBar) continue;
      QWidget* placed = w->property("qvPlaced").value<QWidget*>();
      if (placed) w = placed;
      if (!w->isVisibleTo(main)) continue;
      // Inside its frame; on the page, which scrolls to it, or in the client area.
      QWidget* parent = w->parentWidget();
      EXPECT_TRUE(parent->rect().contains(w->geometry()))
          << c.name << " runs out of " << parent->objectName().toStdString();
      if (page->isAncestorOf(w)) {
        EXPECT_TRUE(page->rect().contains(RectIn(w, page))) << c.name << " runs out of the page";
      } else {
        EXPECT_TRUE(client->rect().contains(RectIn(w, client))) << c.name << " runs out of the client area";
      }
      ExpectTextWhole(c, W(c.name));
    }
    // The picture is shown whole in its place, smaller where the page has less room.
    auto* picture = qobject_cast<QLabel*>(W("PagePicture"));
    ASSERT_FALSE(picture->pixmap().isNull());
    EXPECT_LE(picture->pixmap().width(), picture->width());
    EXPECT_LE(picture->pixmap().height(), picture->height());
    QWidget* instruction = W("Instruction")->property("qvPlaced").value<QWidget*>();
    EXPECT_EQ(RectIn(picture, page).top(), RectIn(instruction, page).top())
        << "the picture stands at the top";
    if (const char* folderName = std::getenv("QUORVANE_SCREENSHOTS")) {
      QDir().mkpath(QString::fromUtf8(folderName));
      QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
      shot.save(QStringLiteral("%1/page%2-%3pt-scale%4.png")
                    .arg(QString::fromUtf8(folderName))
                    .arg(program.currentPage)
                    .arg(points())
                    .arg(scale));
    }
  }

  // A control's text fits it: a label's lines its height and width, a caption its
  // button, a line of the font a field, a frame's title its width; the instruction
  // shows whole lines and scrolls through the rest.
  void ExpectTextWhole(const Control& c, QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (auto* area = qobject_cast<QScrollArea*>(w->property("qvPlaced").value<QWidget*>())) {
      auto* text = qobject_cast<QLabel*>(w);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(area->viewport()->height() % fm.lineSpacing(), 0) << c.name << " shows a line cut";
      EXPECT_GE(area->viewport()->height() + area->verticalScrollBar()->maximum(),
                text->heightForWidth(text->width()))
          << c.name << " cannot be scrolled to its end";
      return;
    }
    const QString caption = QString::fromStdString(c.caption);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (caption.isEmpty()) return;
      if (label->wordWrap()) {
        EXPECT_LE(label->heightForWidth(label->width()), label->height())
            << c.name << " wraps beyond its height";
        return;
      }
      EXPECT_GE(label->height(), fm.height()) << c.name << " cuts its line at the bottom";
      if (label->toolTip().isEmpty()) {
        EXPECT_LE(fm.horizontalAdvance(caption), label->contentsRect().width()) << c.name << " is cut off";
      } else {
        EXPECT_EQ(label->toolTip(), caption) << c.name;
      }
      return;
    }
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
      EXPECT_LE(fm.horizontalAdvance(group->title()), group->width()) << c.name << "'s title is cut off";
      return;
    }
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
      EXPECT_GE(w->height(), fm.height() + 4) << c.name << " is lower than a line of its font";
      return;
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || caption.isEmpty()) return;
    if (qobject_cast<QPushButton*>(w)) {
      QString shown = button->text();
      shown.remove(QLatin1Char('&'));
      EXPECT_LE(fm.horizontalAdvance(shown) + 8, button->width()) << c.name << " is cut off";
      EXPECT_GE(button->height(), fm.height() + 4) << c.name << " is lower than its caption";
      return;
    }
    if (!button->toolTip().isEmpty()) {
      EXPECT_EQ(button->toolTip(), caption) << c.name;
      EXPECT_TRUE(button->text().endsWith(QChar(0x2026))) << c.name;
      return;
    }
    const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
    const int indicator = w->style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
    EXPECT_LE(indicator + fm.horizontalAdvance(caption), button->width()) << c.name << " is cut off";
    EXPECT_GE(button->height(), fm.height()) << c.name << " is lower than its caption";
  }
};

TEST_P(BundledFormPages, EveryPageFitsTheScreenAndShowsItsControlsAndTextWhole) {
  StartBundledForm("FontSize=" + std::to_string(points()) + "\r\n");
  ASSERT_DOUBLE_EQ(model()[MainControl::Edit1].fontSize, points());
  ExpectPageShownWhole();
  Click("NextButton");
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("Grace Hopper");
  ExpectPageShownWhole();
  // Each choice on page 3 leads to its own page: 4, 5 or 6.
  for (auto [option, page] : {std::pair{"Option1", 4}, std::pair{"Option2", 5}, std::pair{"Option3", 6}}) {
    Click("NextButton");
    ASSERT_EQ(program.currentPage, 3);
    if (page == 4) {
      ExpectPageShownWhole();
      // The frame has room to the right of the longest option: it is not shortened.
      EXPECT_EQ(qobject_cast<QAbstractButton*>(W("Option1"))->text().toStdString(),
                model()[MainControl::Option1].caption);
    }
    Click(option);
    Click("NextButton");
    ASSERT_EQ(program.currentPage, page);
    ExpectPageShownWhole();
    if (page != 6) Click("BackButton");
    if (page != 6) Click("BackButton");
  }
  Click("NextButton");
  ASSERT_EQ(program.currentPage, 7);
  ExpectPageShownWhole();
}

INSTANTIATE_TEST_SUITE_P(FontSizes, BundledFormPages, ::testing::Values(8, 11, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Points" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace qv::test
