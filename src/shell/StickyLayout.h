#pragma once
// Controls that follow the window's bottom and right edges (Control::anchor).
#include "model/Program.h"

namespace qv {

inline constexpr double kMinOuterWidth = 8745, kMinOuterHeight = 6405;

void RecordStickyLayout(Window& window);
void ApplyStickyLayout(Window& window);
// The main window's Resize event: minimum size in the normal state, then the layout.
void ResizeMainWindow(WindowModels& windows);

}  // namespace qv
