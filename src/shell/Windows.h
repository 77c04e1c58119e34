#pragma once
// The design of every window of the program as a model: controls, places,
// captions and design-time state.
#include "shell/Window.h"

namespace qv {

// The main window's horizontal unit in twips; a vertical unit is one twip.
inline constexpr double kMainScaleX = 0.9897062;
// The main window's design size: outer (frame, caption, menu bar) and client area.
inline constexpr double kMainOuterWidth = 8745, kMainOuterHeight = 6405;
inline constexpr double kMainClientWidth = 8625, kMainClientHeight = 5715;
// The designed controls; commands added since come after them and carry no items.
inline constexpr int kMainControlCount = 74;

// Field numbers: the fields' places in the main window's control order. They are
// part of the scratch store's and data files' keys.
namespace field {
inline constexpr int EDITLIST2 = 2, EDITLIST1 = 3, LIST2 = 7, LIST1 = 8;
inline constexpr int CHECK6 = 12, CHECK5 = 13, CHECK4 = 14, CHECK3 = 15, CHECK2 = 16, CHECK1 = 17;
inline constexpr int RADIO6 = 19, RADIO5 = 20, RADIO4 = 21, RADIO3 = 22, RADIO2 = 23, RADIO1 = 24;
inline constexpr int SCROLL1 = 26;
inline constexpr int EDIT6 = 28, EDIT3 = 29, EDIT5 = 30, EDIT2 = 31, EDIT4 = 32, EDIT1 = 33;
}  // namespace field

Window MakeMainWindow();      // frmMain: its 74 designed controls, then commands added since
Window MakeSplashWindow();    // frmSplash
Window MakeProgressWindow();  // frmProgress
Window MakePrefsWindow();     // frmPrefs
Window MakeAboutWindow();     // frmAbout

// The common dialog UNI: its settings persist between uses.
struct CommonDialog {
  long Flags = 0;
  std::string FileName;
  std::string DefaultExt;
  std::string Filter;
  bool CancelError = false;
};

}  // namespace qv
