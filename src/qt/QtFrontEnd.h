#pragma once
// The Qt face of the program: the Ui port on top of Qt, and the windows that show
// the program's window models. It owns the pieces that do the work and hands each
// call to the one whose concern it is:
//   BoundWindows     the widgets of every window model, shared by the pieces
//   WindowBuilder    the windows, made when first needed
//   WidgetFactory    one widget per control
//   ModelSync        model -> screen, including what a screen reader hears
//   InputRouter      screen -> model and the core's event handlers
//   TextBoxCommands  the Edit menu's commands on the focused text box
//   QtDialogs        message boxes, questions, file, printer and password dialogs, help
// Long work runs on a thread of its own (LongWork.h).
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <string_view>

#include "model/Program.h"
#include "platform/Ui.h"
#include "qt/BoundWindows.h"
#include "qt/InputRouter.h"
#include "qt/ModelSync.h"
#include "qt/OutboxView.h"
#include "qt/QtDialogs.h"
#include "qt/TextBoxCommands.h"
#include "qt/WidgetFactory.h"
#include "qt/WindowBuilder.h"

class QMainWindow;

namespace qv::qt {

class HelpWindow;

class QtFrontEnd : public Ui {
 public:
  QtFrontEnd();
  ~QtFrontEnd() override;
  QtFrontEnd(const QtFrontEnd&) = delete;
  QtFrontEnd& operator=(const QtFrontEnd&) = delete;

  // Builds the windows of a program's models. Call once, before the core runs.
  void Attach(Program& program);
  Program* program() const { return windows_.program; }

  // Runs a piece of the core (an event handler), then shows what it changed.
  void Run(const std::function<void()>& handler) { input_.Run(handler); }
  // Pushes every window model to its widgets.
  void Sync() { sync_.Sync(); }

  // For tests and diagnostics: the widgets of the models, made if they are not yet.
  QWidget* WindowWidget(WindowId id) { return sync_.WindowWidget(id); }
  QWidget* ControlWidget(WindowId id, std::string_view name);
  QWidget* ControlWidget(WindowId id, int index) { return sync_.ControlWidget(id, index); }
  template <class Id>
  requires kIsControlId<Id> QWidget* ControlWidget(Id control) { return sync_.ControlWidget(control); }
  QAction* MenuAction(std::string_view name) const;
  QMainWindow* MainWindowWidget() const;
  // The help window, once help has been asked for.
  HelpWindow* HelpWindowWidget() const { return dialogs_.Help(); }

  // Ui
  void MessageBox(const std::string& prompt, MessageKind kind) override;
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
  bool AskYesNo(const std::string& prompt, EnterAnswers enter) override;
  void RunBlocking(const std::function<void(CancelToken&)>& task, CancelToken& cancel) override;
  void EndingMessage(const std::string& prompt) override;
  void BackgroundNews() override;
  void EndProgram() override;

 private:
  // Declared in the order they are made; the input router is handed the model sync
  // before that is made, and only calls it once there are windows.
  BoundWindows windows_;
  InputRouter input_{windows_, sync_};
  WidgetFactory widgets_{windows_, input_};
  WindowBuilder builder_{windows_, widgets_, input_};
  ModelSync sync_{windows_, builder_, widgets_};
  TextBoxCommands textBoxes_{windows_};
  QtDialogs dialogs_{windows_, sync_};
  OutboxView outbox_{windows_, input_};

 public:
  // For tests: the Outbox window's view.
  OutboxView& Outbox() { return outbox_; }
};

}  // namespace qv::qt
