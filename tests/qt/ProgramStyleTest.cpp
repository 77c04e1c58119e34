// The program's style: the desktop's own style with the bar-extension icons read
// without loading Qt's image plugins.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOption>
#include <cstdlib>
#include <string>

namespace qv::test {
namespace {

const QStyle* BaseStyle() {
  const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
  return proxy ? proxy->baseStyle() : nullptr;
}

struct IconCase {
  const char* name;
  QStyle::StandardPixmap which;
  Qt::LayoutDirection direction;
};

class ExtensionIcon : public ::testing::TestWithParam<IconCase> {};

TEST_P(ExtensionIcon, IsTheIconTheWrappedStyleGives) {
  ASSERT_NE(BaseStyle(), nullptr) << "the application style is not the program's";
  QStyleOption option;
  option.direction = GetParam().direction;
  const QIcon ours = QApplication::style()->standardIcon(GetParam().which, &option);
  const QIcon stock = BaseStyle()->standardIcon(GetParam().which, &option);
  ASSERT_FALSE(stock.isNull());
  ASSERT_FALSE(ours.isNull());
  EXPECT_EQ(ours.availableSizes(), stock.availableSizes());
  for (const QSize& size : stock.availableSizes())
    EXPECT_EQ(ours.pixmap(size).toImage(), stock.pixmap(size).toImage())
        << size.width() << "x" << size.height();
}

INSTANTIATE_TEST_SUITE_P(
    ProgramStyle, ExtensionIcon,
    ::testing::Values(IconCase{"Horizontal", QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
                      IconCase{"HorizontalRightToLeft", QStyle::SP_ToolBarHorizontalExtensionButton,
                               Qt::RightToLeft},
                      IconCase{"Vertical", QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramStyle, OtherIconsAndLooksAreTheWrappedStyles) {
  ASSERT_NE(BaseStyle(), nullptr);
  const QIcon ours = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
  const QIcon stock = BaseStyle()->standardIcon(QStyle::SP_MessageBoxWarning);
  EXPECT_EQ(ours.pixmap(32).toImage(), stock.pixmap(32).toImage());
  EXPECT_EQ(QApplication::style()->standardPalette(), BaseStyle()->standardPalette());
  EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin),
            BaseStyle()->pixelMetric(QStyle::PM_ButtonMargin));
}

// Whether any of Qt's image plugins is mapped into this process.
bool ImagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// In a fresh process (the test program run again for this test alone): a window
// with a menu bar loads no image plugin, while the stock icon would have loaded them.
TEST(ProgramStyleDeathTest, MakingAMenuBarLoadsNoImagePlugin) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (ImagePluginLoaded()) std::exit(2);
        {
          QMainWindow window;
          window.menuBar()->addMenu(QStringLiteral("&File"));
        }
        if (ImagePluginLoaded()) std::exit(3);
        (void)BaseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        std::exit(ImagePluginLoaded() ? 0 : 4);  // 4: this check would see nothing
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qv::test
