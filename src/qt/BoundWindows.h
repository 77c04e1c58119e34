#pragma once
// The window models' widgets, shared by the pieces of the Qt front end: what builds
// them, what keeps them in step with the models and what routes the user's input
// back. Each piece holds a reference to the one owner here.
#include <array>
#include <functional>
#include <vector>

#include "model/Program.h"

class QAction;
class QEventLoop;
class QMenu;
class QShortcut;
class QWidget;

namespace qv::qt {

class MainWindow;

// A window model and the widgets that show it.
struct BoundWindow {
  WindowId id = WindowId::Main;
  QWidget* top = nullptr;           // the window itself
  QWidget* client = nullptr;        // parent of the controls placed on the window
  std::vector<QWidget*> widgets;    // by control index; null where nothing is shown
  std::vector<QAction*> actions;    // by control index; menu items only
  std::vector<QMenu*> menus;        // by control index; top-level menus only
  std::vector<QWidget*> tabOrder;   // the fields and buttons Tab walks through
  std::vector<char> pending;        // by control index: made when first shown or asked for
  QEventLoop* modalLoop = nullptr;  // while shown modally
  // What was last put on the screen, so that the user's own moves are not undone.
  double shownLeft = -1e9, shownTop = -1e9;

  // Whether control i waits to be made.
  bool Pending(int i) const { return i >= 0 && i < static_cast<int>(pending.size()) && pending[i]; }
  // Room for the widgets, items and menus of a window of `controls` controls, none made yet.
  void Reset(size_t controls);
};

class BoundWindows {
 public:
  BoundWindows();
  BoundWindows(const BoundWindows&) = delete;
  BoundWindows& operator=(const BoundWindows&) = delete;

  BoundWindow& operator[](WindowId id) { return windows_[static_cast<size_t>(id)]; }
  const BoundWindow& operator[](WindowId id) const { return windows_[static_cast<size_t>(id)]; }
  auto begin() { return windows_.begin(); }
  auto end() { return windows_.end(); }

  // The model of a bound window; only once a program is attached.
  Window& ModelOf(WindowId id) const { return program->WindowOf(id); }

  // The dialogs' windows, made when first needed; the main window stays.
  void DeleteDialogWindows();
  // The main window, last: its close box is let through for it.
  void DeleteMainWindow();

  Program* program = nullptr;  // none until the front end is attached
  MainWindow* main = nullptr;
  QShortcut* nextKey = nullptr;  // Alt+N while "Next >" has another access key
  // Widget signals raised while the models are pushed to the screen are not user edits.
  int syncing = 0;
  // The main window is being resized by the model, or the model is taking its size.
  bool inResize = false;
  // Windows shown apart from the models' tables (the Outbox window), synced last.
  std::function<void()> syncOthers;

 private:
  std::array<BoundWindow, 5> windows_;
};

}  // namespace qv::qt
