#pragma once
// Controls that follow the window's bottom and right edges (Control::anchor).
// Everything here is in pixels, as the window models are.
#include "model/WindowModels.h"

namespace qv {

// The main window is never made smaller than its design size in the normal state.
inline constexpr double kMinOuterWidth = kMainOuterWidth, kMinOuterHeight = kMainOuterHeight;

void RecordStickyLayout(Window& window);
void ApplyStickyLayout(Window& window);
// The main window's Resize event: minimum size in the normal state, then the layout.
void ResizeMainWindow(WindowModels& windows);

}  // namespace qv
