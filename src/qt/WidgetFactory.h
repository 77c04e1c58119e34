#pragma once
// One widget per control of a window model, placed where the model says. The main
// window's fields wait to be made until a page shows them.
#include "qt/BoundWindows.h"

namespace qv::qt {

class InputRouter;

class WidgetFactory {
 public:
  WidgetFactory(BoundWindows& windows, InputRouter& input);

  // Makes the widgets of a window's controls, or marks them to be made later.
  void BuildControls(BoundWindow& bw, Window& model);
  // Makes a control's widget that waited until it was needed; null for a control
  // that shows nothing.
  QWidget* MakePending(BoundWindow& bw, Window& model, Control& c);
  // Walks the window's Tab order over the widgets made so far.
  void SetTabOrder(BoundWindow& bw, Window& model);

 private:
  QWidget* MakeWidget(BoundWindow& bw, Window& model, Control& c, QWidget* parent);

  BoundWindows& windows_;
  InputRouter& input_;
};

}  // namespace qv::qt
