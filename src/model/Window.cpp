/*
 * Answers which properties a control has by its kind, and finds, shows and focuses controls within
 * a window. Controls sit in one flat vector and name their parent by index, -1 at the top, so
 * visibility and focus are settled by climbing that chain. This relies on each control's index
 * being its position, which Add sets.
 */
#include "model/Window.h"

namespace qv {

void Window::ChooseOption(int index) {
  Control& chosen = controls[static_cast<std::size_t>(index)];
  // The chosen button is in this loop too, so it has to be set afterwards. Buttons with another
  // parent keep their value.
  for (Control& other : controls)
    if (other.kind == ControlKind::OptionButton && other.parent == chosen.parent) other.value = 0;
  chosen.value = -1;
}

bool Control::HasCaption() const {
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::Frame:
    case ControlKind::CommandButton:
    case ControlKind::OptionButton:
    case ControlKind::CheckBox:
    case ControlKind::Menu:
      return true;
    default:
      return false;
  }
}

bool Control::HasText() const { return kind == ControlKind::TextBox || kind == ControlKind::ComboBox; }

bool Control::HasValue() const {
  return kind == ControlKind::OptionButton || kind == ControlKind::CheckBox ||
         kind == ControlKind::ProgressBar;
}

bool Control::HasItems() const { return kind == ControlKind::ComboBox || kind == ControlKind::ListBox; }

bool Control::HasFont() const {
  switch (kind) {
    case ControlKind::Menu:
    case ControlKind::CommonDialog:
    case ControlKind::MailMessage:
    case ControlKind::MailSession:
    case ControlKind::Line:
    case ControlKind::Image:
    case ControlKind::ProgressBar:
      return false;
    // Unlisted kinds have a font, while HasCaption answers no for them; a new ControlKind needs
    // checking against both.
    default:
      return true;
  }
}

bool Control::HasVisibility() const {
  return kind != ControlKind::CommonDialog && kind != ControlKind::MailMessage &&
         kind != ControlKind::MailSession;
}

Control* Window::Find(std::string_view controlName) {
  int i = IndexOf(controlName);
  return i < 0 ? nullptr : &controls[i];
}

const Control* Window::Find(std::string_view controlName) const {
  int i = IndexOf(controlName);
  return i < 0 ? nullptr : &controls[i];
}

int Window::IndexOf(std::string_view controlName) const {
  for (const Control& c : controls)
    if (c.name == controlName) return c.index;
  return -1;
}

bool Window::IsShown(const Control& control) const {
  for (const Control* c = &control;; c = &controls[c->parent]) {
    if (!c->visible) return false;
    // A menu entry ends the climb at itself: its own flag decides, whatever its parent's is.
    if (c->parent < 0 || c->kind == ControlKind::Menu) return true;
  }
}

bool Window::SetFocusAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) return false;
  Control* c = &controls[index];
  if (c->kind == ControlKind::Menu || !c->HasVisibility()) return false;
  // Unlike IsShown, this also asks for enabled at each level. activeControl is written only after
  // the whole chain has passed, so a refusal leaves the focus where it was.
  for (const Control* p = c;; p = &controls[p->parent]) {
    if (!p->visible || !p->enabled) return false;
    if (p->parent < 0) break;
  }
  activeControl = c->index;
  return true;
}

Control& Window::Add(Control control) {
  // The size before the append is the new control's position. The returned reference can dangle
  // after a later Add, when the vector grows.
  control.index = static_cast<int>(controls.size());
  controls.push_back(std::move(control));
  return controls.back();
}

}  // namespace qv
