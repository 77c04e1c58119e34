#pragma once
// A window model: its own state and its controls in their fixed order.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ui.h"
#include "shell/Control.h"

namespace qv {

enum class WindowState { Normal, Minimized, Maximized };

struct Window {
  WindowId id = WindowId::Main;
  std::string name;
  std::string caption;
  bool loaded = false;
  bool visible = false;
  bool enabled = true;
  WindowState state = WindowState::Normal;
  // Outer position and size in twips (frame, caption and menu bar included).
  double left = 0, top = 0, width = 0, height = 0;
  // Client area at design time, twips.
  double clientWidth = 0, clientHeight = 0;
  // The window's own horizontal unit, in twips (1 for most windows).
  double scaleX = 1.0;
  int activeControl = -1;  // index of the control with the focus, -1: none
  std::vector<Control> controls;

  Control& operator[](std::string_view controlName);
  const Control& operator[](std::string_view controlName) const;
  Control* Find(std::string_view controlName);
  const Control* Find(std::string_view controlName) const;
  int IndexOf(std::string_view controlName) const;  // -1 when missing

  // Gives the focus to a control; fails (returns false, focus unchanged) when the
  // control, or a frame holding it, is hidden or disabled.
  bool SetFocus(std::string_view controlName);
  // True when the control and every frame that holds it are visible.
  bool IsShown(const Control& control) const;

  Control& Add(Control control);  // appends, setting its index
};

}  // namespace qv
