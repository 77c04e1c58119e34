#pragma once
// A window model: its own state and its controls in their fixed order.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/Control.h"
#include "model/ControlTable.h"
#include "platform/Ui.h"

namespace qv {

enum class WindowState { Normal, Minimized, Maximized };

struct Window {
  WindowId id = WindowId::Main;
  std::string name;
  std::string caption;
  // The caption in the form's plain words where it shows the title in the user's
  // language (FormTitle[de]): the form text and the mail subject take this one.
  std::optional<std::string> plainCaption;
  bool loaded = false;
  bool visible = false;
  bool enabled = true;
  WindowState state = WindowState::Normal;
  // Outer position and size in pixels (frame, caption and menu bar included).
  double left = 0, top = 0, width = 0, height = 0;
  // Client area at design time, pixels.
  double clientWidth = 0, clientHeight = 0;
  // The window's own horizontal scale against its width (1 for most windows):
  // a control placed directly on the window that follows its right edge moves
  // or grows by this many pixels for each pixel the window grows (StickyLayout.h).
  double scaleX = 1.0;
  int activeControl = -1;  // index of the control with the focus, -1: none
  std::vector<Control> controls;

  // A control by its enumerator in the window's table (ControlTable.h); the
  // window is built from that table, so every enumerator has its control.
  template <class Id>
  requires kIsControlId<Id> Control& operator[](Id id) { return controls[static_cast<std::size_t>(id)]; }
  template <class Id>
  requires kIsControlId<Id>
  const Control& operator[](Id id) const { return controls[static_cast<std::size_t>(id)]; }
  // Whether a control of this window is the one an enumerator names.
  template <class Id>
  requires kIsControlId<Id>
  bool Is(const Control& c, Id control) const { return id == kWindowOf<Id> && c.index == Index(control); }
  // A control by the name its widget carries; nullptr for a name the window lacks.
  Control* Find(std::string_view controlName);
  const std::string& PlainCaption() const { return plainCaption ? *plainCaption : caption; }
  const Control* Find(std::string_view controlName) const;
  int IndexOf(std::string_view controlName) const;  // -1 when missing

  // Gives the focus to a control; fails (returns false, focus unchanged) when the
  // control, or a frame holding it, is hidden or disabled.
  template <class Id>
  requires kIsControlId<Id>
  bool SetFocus(Id id) { return SetFocusAt(static_cast<int>(id)); }
  bool SetFocusAt(int index);
  // True when the control and every frame that holds it are visible.
  bool IsShown(const Control& control) const;
  // Chooses an option button. The option buttons of a frame are one group:
  // choosing one clears the others.
  void ChooseOption(int index);

  Control& Add(Control control);  // appends, setting its index
};

}  // namespace qv
