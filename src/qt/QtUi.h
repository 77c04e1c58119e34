#pragma once
// The Qt face of the program: one widget per control of every window model, kept in
// step with the models, and the Ui port on top of Qt's dialogs.
//
// The models are the truth. After every call into the core (an event handler) and
// whenever the core lets events run, Sync() pushes the models to the widgets with
// their signals blocked, touching only what differs so carets, selections and
// scroll positions survive. Whatever the user does (typing, ticking, choosing,
// selecting, moving the focus, resizing) is written straight into the model by the
// widgets' signals, so the core always reads what is on the screen.
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Program.h"
#include "platform/Ui.h"

class QAction;
class QEventLoop;
class QMainWindow;
class QMenu;
class QShortcut;
class QTimer;
class QWidget;

namespace qv::qt {

class HelpWindow;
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
};

class QtUi : public QObject, public Ui {
 public:
  QtUi();
  ~QtUi() override;

  // Builds the windows of a program's models. Call once, before the core runs.
  void Attach(Program& program);
  Program* program() const { return program_; }

  // Runs a piece of the core (an event handler), then shows what it changed.
  void Run(const std::function<void()>& handler);
  // Pushes every window model to its widgets.
  void Sync();

  // For tests and diagnostics: the widgets of the models.
  QWidget* WindowWidget(WindowId id) const;
  QWidget* ControlWidget(WindowId id, std::string_view name) const;
  QWidget* ControlWidget(WindowId id, int index) const;
  template <class Id>
  requires kIsControlId<Id> QWidget* ControlWidget(Id control) const {
    return ControlWidget(kWindowOf<Id>, Index(control));
  }
  QAction* MenuAction(std::string_view name) const;
  QMainWindow* MainWindowWidget() const;
  // The help window, once help has been asked for.
  HelpWindow* HelpWindowWidget() const;

  // Ui
  void MessageBox(const std::string& prompt) override;
  void Beep() override;
  void DoEvents() override;
  void Sleep(int milliseconds) override;
  void ShowWindow(WindowId window, bool modal) override;
  void HideWindow(WindowId window) override;
  void UnloadWindow(WindowId window) override;
  void SetOwnerToMain(WindowId window) override;
  void FocusMainWindow() override;
  ScreenSize GetScreenSize() override;
  bool CanLoadPicture(const std::string& path) override;
  std::string ShowFileDialog(const FileDialogRequest& request) override;
  PrinterChoice ShowPrinterDialog() override;
  void SendCtrlEnd() override;
  void SendEditCommand(EditCommand command) override;
  TextBoxState GetTextBoxState() override;
  bool ClipboardHasText() override;
  bool ShowHelp(const std::string& manualPath, const std::string& chapter) override;
  bool AskPassword(const std::string& prompt, std::string& password) override;
  bool AskYesNo(const std::string& prompt) override;
  void RunBlocking(const std::function<void(CancelToken&)>& task, CancelToken& cancel) override;
  void EndingMessage(const std::string& prompt) override;
  void EndProgram() override;

  // Called by the main window's own events.
  void MainWindowResized();
  void MainWindowMoved();
  void MainWindowClosing();
  // Tab and Shift+Tab in the main window: true when the focus was moved.
  bool MoveFocusInTabOrder(bool forward);

  // The filter list of a file dialog from the common dialog's "desc|pattern|..." text.
  // Extensions match in any letter case, as on the file systems form scripts come from.
  static QStringList FileDialogFilters(const std::string& filter);
  // Where the first file dialog of a run opens: Documents when there is one, else home.
  static QString FirstDialogFolder();
  // Strips the access-key marks: "&Fresh Form" -> "Fresh Form", "&&" -> "&".
  static QString WithoutAccessKeys(const QString& caption);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BoundWindow& Bound(WindowId id) { return windows_[static_cast<size_t>(id)]; }
  const BoundWindow& Bound(WindowId id) const { return windows_[static_cast<size_t>(id)]; }
  void BuildMain();
  void BuildDialog(WindowId id);
  // A dialog's widgets are made when it is first loaded, shown or asked for, so that
  // start-up builds only the splash and main windows.
  BoundWindow& Built(WindowId id);
  void BuildControls(BoundWindow& bw, Window& model);
  QWidget* MakeWidget(BoundWindow& bw, Window& model, Control& c, QWidget* parent);
  QWidget* MakePending(BoundWindow& bw, Window& model, Control& c);
  void ConnectField(BoundWindow& bw, Window& model, Control& c, QWidget* w);
  void SetTabOrder(BoundWindow& bw, Window& model);
  void SyncWindow(BoundWindow& bw, Window& model);
  void SyncControl(BoundWindow& bw, Window& model, Control& c);
  void SyncMainGeometry(BoundWindow& bw, Window& model);
  void SyncDialogGeometry(BoundWindow& bw, Window& model);
  void SyncAccessibleNames(BoundWindow& bw, Window& model);
  void SyncFocus(BoundWindow& bw, Window& model);
  void FocusChanged(QWidget* now);
  void ClickControl(WindowId id, int index);
  QWidget* MessageParent() const;
  // Esc in the progress window, or in the main window while long work runs.
  void PressProgressCancel();
  void ReturnKeyboardTo(QWidget* window);
  QWidget* FocusedTextWidget() const;
  void QuitModalLoops();
  // A field of the main window changed: the savepoint is taken within
  // kSavepointDelayMs of the first change not yet in it, however steadily the user types.
  void SavepointSoon();
  void SavepointDue();

  Program* program_ = nullptr;
  std::array<BoundWindow, 5> windows_;
  MainWindow* main_ = nullptr;
  QShortcut* nextKey_ = nullptr;  // Alt+N while "Next >" has another access key
  QPointer<HelpWindow> help_;
  int syncing_ = 0;  // widget signals raised while pushing are not user edits
  int running_ = 0;  // handlers of the core running now (one may wait in a dialog)
  QTimer* savepointTimer_ = nullptr;
  bool inResize_ = false;
  QString lastFolder_;  // the file dialogs open where the user last was
};

}  // namespace qv::qt
