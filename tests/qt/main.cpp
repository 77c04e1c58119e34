// The Qt tests need one QApplication for the whole run; the offscreen platform
// keeps them off any screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "qt/ProgramStyle.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  qv::qt::UseProgramStyle();  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
