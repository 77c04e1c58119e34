#include "shell/StickyLayout.h"

#include <cmath>
#include <string>

#include "platform/Text.h"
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

}  // namespace

void RecordStickyLayout(Window& window) {
  for (Control& c : window.controls) {
    if (!HasPlace(c)) continue;
    // Measures are taken as whole numbers, the window's in twips and the
    // control's in its container's units; they are set against each other as
    // they are, which is why a control on the main window grows in its own scale.
    const double top = RoundHalfEven(c.top), left = RoundHalfEven(c.left);
    const double height = RoundHalfEven(c.height), width = RoundHalfEven(c.width);
    const double outerHeight = RoundHalfEven(window.height);
    const double outerWidth = RoundHalfEven(window.width);
    const bool moves = c.kind == ControlKind::CommandButton;
    const double v = outerHeight - (moves ? top : height);
    const double h = outerWidth - (moves ? left : width);

    if (!c.anchor.Follows() || c.anchor.recorded) continue;
    c.anchor.recorded = true;
    c.anchor.fromBottom = c.anchor.bottom ? RoundHalfEven(v) : 0;
    c.anchor.fromRight = c.anchor.right ? RoundHalfEven(h) : 0;
  }
}

void ApplyStickyLayout(Window& window) {
  const double outerHeight = window.height, outerWidth = window.width;
  for (Control& c : window.controls) {
    if (!c.anchor.recorded || !HasPlace(c)) continue;
    const double a = c.anchor.fromBottom, b = c.anchor.fromRight;
    const bool followsBottom = c.anchor.bottom, followsRight = c.anchor.right;
    if (c.kind == ControlKind::CommandButton) {
      if (followsBottom) SetPosition(c.top, outerHeight - a);
      if (followsRight) SetPosition(c.left, outerWidth - b);
    } else {
      if (followsBottom) SetSize(c.height, outerHeight - a);
      if (followsRight) SetSize(c.width, outerWidth - b);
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
