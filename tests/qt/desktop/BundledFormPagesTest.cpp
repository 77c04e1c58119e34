// The bundled form page by page on a desktop, in the default and a large font:
// every control the page shows lies inside its frame and the window, and every
// caption is shown whole or shortened with "…" and the whole caption as tooltip.
// With QUORVANE_SCREENSHOTS naming a folder, each page is also saved as a picture
// of the screen there, to be looked at.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include "qt/desktop/DesktopTest.h"

namespace qv::test {
namespace {

class BundledFormPages : public OnDesktop, public ::testing::WithParamInterface<int> {
 protected:
  int points() const { return GetParam(); }

  void ExpectPageShownWhole() {
    SCOPED_TRACE("page " + std::to_string(program.currentPage) + " at " + std::to_string(points()) + " pt");
    QWidget* client = ui.MainWindowWidget()->centralWidget();
    for (const Control& c : model().controls) {
      QWidget* w = W(c.name);
      if (!w || c.kind == ControlKind::Menu || c.kind == ControlKind::StatusBar) continue;
      QWidget* placed = w->property("qvPlaced").value<QWidget*>();
      if (placed) w = placed;
      if (!w->isVisibleTo(ui.MainWindowWidget())) continue;
      // Inside its frame, and inside the client area.
      QWidget* parent = w->parentWidget();
      EXPECT_TRUE(parent->rect().contains(w->geometry()))
          << c.name << " runs out of " << parent->objectName().toStdString();
      EXPECT_TRUE(client->rect().contains(RectIn(w, client))) << c.name << " runs out of the client area";
      ExpectCaptionWhole(c, W(c.name));
    }
    if (const char* folderName = std::getenv("QUORVANE_SCREENSHOTS")) {
      QDir().mkpath(QString::fromUtf8(folderName));
      QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
      shot.save(QStringLiteral("%1/page%2-%3pt.png")
                    .arg(QString::fromUtf8(folderName))
                    .arg(program.currentPage)
                    .arg(points()));
    }
  }

  // A caption either fits or is shortened with the whole of it as the tooltip.
  void ExpectCaptionWhole(const Control& c, QWidget* w) {
    const QString caption = QString::fromStdString(c.caption);
    if (caption.isEmpty()) return;
    const QFontMetrics fm = w->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->wordWrap()) {
        if (c.name != "Instruction") {
          EXPECT_LE(label->heightForWidth(label->width()), label->height())
              << c.name << " wraps beyond its height";
        }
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
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || (!qobject_cast<QRadioButton*>(w) && !qobject_cast<QCheckBox*>(w))) return;
    if (!button->toolTip().isEmpty()) {
      EXPECT_EQ(button->toolTip(), caption) << c.name;
      EXPECT_TRUE(button->text().endsWith(QChar(0x2026))) << c.name;
      return;
    }
    const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
    const int indicator = w->style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w);
    EXPECT_LE(indicator + fm.horizontalAdvance(caption), button->width()) << c.name << " is cut off";
  }
};

TEST_P(BundledFormPages, EveryPageShowsItsControlsAndCaptionsWhole) {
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

INSTANTIATE_TEST_SUITE_P(FontSizes, BundledFormPages, ::testing::Values(8, 11),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Points" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace qv::test
