#pragma once
// The event handlers of the main window: what each button, menu item and window
// event runs. The Qt layer calls these and nothing else.
#include <string_view>

#include "shell/Program.h"

namespace qv {

// The Load event: start-up.
void OnMainLoad(Program& program);
// A Click of a main-window control or menu item; a control without a command
// does nothing.
void OnMainClick(Program& program, MainControl control);
// The window's close box, the system menu or Alt+F4: Exit, with its question.
void OnMainClose(Program& program);
// The Edit menu opens.
void OnEditMenuOpen(Program& program);
// The window was resized, minimised, maximised or restored (outer size in the model).
void OnMainResize(Program& program);

}  // namespace qv
