#pragma once
// The windows of the models: the main window with its menus and keys, and the
// dialogs, each made when it is first loaded, shown or asked for, so that start-up
// builds only the splash and main windows.
#include "qt/BoundWindows.h"

namespace qv::qt {

class InputRouter;
class WidgetFactory;

class WindowBuilder {
 public:
  WindowBuilder(BoundWindows& windows, WidgetFactory& widgets, InputRouter& input);

  void BuildMain();
  // The window's widgets, made now if they are not yet.
  BoundWindow& Built(WindowId id);

 private:
  void BuildDialog(WindowId id);

  BoundWindows& windows_;
  WidgetFactory& widgets_;
  InputRouter& input_;
};

}  // namespace qv::qt
