#pragma once
// Model -> screen. The models are the truth: after every call into the core and
// whenever the core lets events run, Sync() pushes the models to the widgets with
// their signals blocked, touching only what differs so that carets, selections and
// scroll positions survive.
#include <string_view>

#include "qt/BoundWindows.h"

namespace qv::qt {

class WidgetFactory;
class WindowBuilder;

class ModelSync {
 public:
  ModelSync(BoundWindows& windows, WindowBuilder& builder, WidgetFactory& widgets);

  // Pushes every window model to its widgets, making the windows that the models
  // have loaded or shown.
  void Sync();

  // Asking for a widget is a need for it: the window, or the control's widget that
  // waited for its page, is made now and brought up to date with its model.
  QWidget* WindowWidget(WindowId id);
  QWidget* ControlWidget(WindowId id, int index);
  template <class Id>
  requires kIsControlId<Id> QWidget* ControlWidget(Id control) {
    return ControlWidget(kWindowOf<Id>, Index(control));
  }

 private:
  void SyncWindow(BoundWindow& bw, Window& model);
  void SyncControl(BoundWindow& bw, Window& model, Control& c);
  void SyncMainGeometry(BoundWindow& bw, Window& model);
  void SyncDialogGeometry(BoundWindow& bw, Window& model);
  // Grows the main window, within the screen, until its page shows whole.
  void GrowMainToShowPage();
  void SyncFocus(BoundWindow& bw, Window& model);
  void QuitModalLoops();

  BoundWindows& windows_;
  WindowBuilder& builder_;
  WidgetFactory& widgets_;
};

}  // namespace qv::qt
