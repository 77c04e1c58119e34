#include "shell/StickyLayout.h"

#include <cmath>
#include <string>

#include "store/Script.h"

namespace qv {
namespace {

// Menus, lines and the invisible service controls have no top, left, width or
// height to read or set; the layout passes them over.
bool HasPlace(const Control& c) {
  switch (c.kind) {
    case ControlKind::Menu:
    case ControlKind::Line:
    case ControlKind::CommonDialog:
    case ControlKind::MailMessage:
    case ControlKind::MailSession:
      return false;
    default:
      return true;
  }
}

// A position may be anything the window can hold; a size below zero is refused
// and the control keeps what it had.
void SetPosition(double& property, double value) {
  if (std::isfinite(value)) property = value;
}
void SetSize(double& property, double value) {
  if (std::isfinite(value) && value >= 0) property = value;
}

// The window's width as a control follows it: one placed directly on a window
// with a scale of its own moves or grows by that scale for each pixel the window
// grows; one in a frame, and every one on any other window, pixel for pixel.
double WidthFollowed(const Window& window, const Control& c) {
  return (c.parent < 0 ? window.scaleX : 1.0) * window.width;
}

}  // namespace

void RecordStickyLayout(Window& window) {
  // The measures are taken as they stand: the window tables put every control on
  // its window's grid, and the windows measure in whole pixels.
  for (Control& c : window.controls) {
    if (!HasPlace(c) || !c.anchor.Follows() || c.anchor.recorded) continue;
    const bool moves = c.kind == ControlKind::CommandButton;
    c.anchor.recorded = true;
    c.anchor.fromBottom = c.anchor.bottom ? window.height - (moves ? c.top : c.height) : 0;
    c.anchor.fromRight = c.anchor.right ? WidthFollowed(window, c) - (moves ? c.left : c.width) : 0;
  }
}

void ApplyStickyLayout(Window& window) {
  for (Control& c : window.controls) {
    if (!c.anchor.recorded || !HasPlace(c)) continue;
    const double bottom = window.height - c.anchor.fromBottom;
    const double right = WidthFollowed(window, c) - c.anchor.fromRight;
    if (c.kind == ControlKind::CommandButton) {
      if (c.anchor.bottom) SetPosition(c.top, bottom);
      if (c.anchor.right) SetPosition(c.left, right);
    } else {
      if (c.anchor.bottom) SetSize(c.height, bottom);
      if (c.anchor.right) SetSize(c.width, right);
    }
  }
}

void ResizeMainWindow(WindowModels& windows) {
  Window& w = windows.mainWindow;
  if (w.state == WindowState::Normal) {
    // The Qt layer sees the raised size in the model and resizes the window back.
    if (w.width < kMinOuterWidth) w.width = kMinOuterWidth;
    if (w.height < kMinOuterHeight) w.height = kMinOuterHeight;
  }
  if (w.state == WindowState::Minimized) return;
  ApplyStickyLayout(w);
}

}  // namespace qv
