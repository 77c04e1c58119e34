#pragma once
// The design of every window of the program as a model: controls, places,
// captions and design-time state. The windows were drawn in twips (1/1440 inch,
// 15 to a pixel); the models measure in pixels, and the tables convert each
// designed place as they set it.
#include <string_view>

#include "model/Window.h"
#include "platform/Translate.h"

namespace qv {

// The main window's own horizontal scale (Window::scaleX): it was drawn with a
// horizontal unit of this many twips, and a vertical unit of one.
inline constexpr double kMainScaleX = 0.9897062;
// The main window's design size in pixels: outer (menu bar and status bar
// included), and the client area. The model never lays the window out smaller;
// the window on the screen may be, and its page then scrolls.
inline constexpr double kMainOuterWidth = 583, kMainOuterHeight = 427;
inline constexpr double kMainClientWidth = 575, kMainClientHeight = 381;
// The first entry of Preferences' font sizes: no size of the program's own.
inline constexpr std::string_view kDesktopFontSizeEntry = QV_TEXT("Preferences", "the desktop's size");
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
