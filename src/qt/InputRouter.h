#pragma once
// Screen -> model: what the user does with the widgets (typing, ticking, choosing,
// clicking, moving the focus, resizing, closing) is written straight into the models
// or handed to the core's event handlers, so that the core always reads what is on
// the screen. The keys the main window takes before its widgets are decided here too.
#include <QObject>
#include <functional>

#include "qt/BoundWindows.h"

class QTimer;

namespace qv::qt {

class ModelSync;

class InputRouter : public QObject {
 public:
  // `sync` may still be under construction: it is only called once the windows exist.
  InputRouter(BoundWindows& windows, ModelSync& sync);

  // Starts listening to the whole application: its keys and its focus changes.
  void Listen();

  // Runs a piece of the core (an event handler), then shows what it changed.
  void Run(const std::function<void()>& handler);
  // Whether a handler runs now (it may wait in a dialog).
  bool Busy() const { return running_ > 0; }

  // Writes what the user does with a control's widget into its model.
  void ConnectField(BoundWindow& bw, Window& model, Control& c, QWidget* w);

  // The main window's menus and keys.
  void EditMenuOpening();
  void MenuItemChosen(int index);
  void EscapeInMainWindow();
  void NextKeyInMainWindow();
  // Esc in the progress window, or in the main window while long work runs.
  void PressProgressCancel();
  // An Edit link of the review page followed: the page of that section.
  void EditReviewSection(int page);

  // Called by the main window's own events.
  void MainWindowResized();
  void MainWindowMoved();
  void MainWindowClosing();
  // Tab and Shift+Tab in the main window: true when the focus was moved.
  bool MoveFocusInTabOrder(bool forward);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FocusChanged(QWidget* now);
  void ClickControl(WindowId id, int index);
  // A field of the main window changed: the savepoint is taken within
  // kSavepointDelayMs of the first change not yet in it, however steadily the user types.
  void SavepointSoon();
  // A main-window field changed: the core looks again at the problems marked on the page.
  void MainFieldChanged();
  void SavepointDue();

  BoundWindows& windows_;
  ModelSync& sync_;
  int running_ = 0;  // handlers of the core running now (one may wait in a dialog)
  QTimer* savepointTimer_ = nullptr;
};

}  // namespace qv::qt
