/*
 * Fills and empties the table of windows, whose slots are indexed by WindowId, and deletes the
 * main window apart from the dialogs.
 */
#include "qt/BoundWindows.h"

#include <QWidget>

#include "qt/MainWindow.h"

namespace qv::qt {

void BoundWindow::Reset(size_t controls) {
  widgets.assign(controls, nullptr);
  actions.assign(controls, nullptr);
  menus.assign(controls, nullptr);
}

BoundWindows::BoundWindows() {
  for (size_t i = 0; i < windows_.size(); ++i) windows_[i].id = static_cast<WindowId>(i);
}

void BoundWindows::DeleteDialogWindows() {
  for (size_t i = windows_.size(); i-- > 0;) {
    if (i == static_cast<size_t>(WindowId::Main)) continue;
    delete windows_[i].top;
    // Deleting null does nothing, so clearing these lets the call be repeated.
    windows_[i].top = windows_[i].client = nullptr;
  }
}

void BoundWindows::DeleteMainWindow() {
  if (main) main->allowClose = true;
  delete main;
  main = nullptr;
  BoundWindow& bw = (*this)[WindowId::Main];
  bw.top = bw.client = bw.page = nullptr;
}

}  // namespace qv::qt
