#pragma once
// The design of every window of the program as a model: controls, places,
// captions and design-time state.
#include "model/Window.h"

namespace qv {

// The main window's horizontal unit in twips; a vertical unit is one twip.
inline constexpr double kMainScaleX = 0.9897062;
// The main window's design size: outer (frame, caption, menu bar) and client area.
inline constexpr double kMainOuterWidth = 8745, kMainOuterHeight = 6405;
inline constexpr double kMainClientWidth = 8625, kMainClientHeight = 5715;
Window MakeMainWindow();      // its 74 designed controls, then commands added since
Window MakeSplashWindow();    // the splash window
Window MakeProgressWindow();  // the progress window
Window MakePrefsWindow();     // Preferences
Window MakeAboutWindow();     // the About box

// What the file dialogs were last set to: their settings persist between uses.
struct FileDialogState {
  long Flags = 0;
  std::string FileName;
  std::string DefaultExt;
  std::string Filter;
  bool CancelError = false;
};

}  // namespace qv
