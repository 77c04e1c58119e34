// The window tests on a desktop: a real X server with a window manager, so the
// windows get title bars and borders as on a user's screen. The rest of the Qt
// tests run offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "qt/desktop/DesktopSession.h"
#include "qt/desktop/DesktopTest.h"
#include "qt/ProgramStyle.h"

namespace qv::test {
std::string gDesktopFailure;
std::string gAccessibilityFailure;
}  // namespace qv::test

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
  std::unique_ptr<qv::test::DesktopSession> desktop;
  if (!listing) {
    desktop = std::make_unique<qv::test::DesktopSession>();
    qv::test::gDesktopFailure = desktop->failure();
    qv::test::gAccessibilityFailure = desktop->accessibilityFailure();
  }
  if (desktop && !desktop->display().empty()) {
    setenv("DISPLAY", desktop->display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // As the program itself does: its window on the accessibility bus from the start.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    qv::qt::UseProgramStyle();  // as the program does
    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();
  }
  desktop.reset();
  return result;
}
