#pragma once
// The Ui port's own windows on top of Qt's dialogs: the message box, the question,
// the file, printer and password dialogs, and the help window. Each comes up over
// the window the user is working in, which takes the keyboard back when it closes.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <string>

#include "platform/Ui.h"
#include "qt/BoundWindows.h"

namespace qv::qt {

class HelpWindow;
class ModelSync;

class QtDialogs {
 public:
  QtDialogs(BoundWindows& windows, ModelSync& sync);
  ~QtDialogs();
  QtDialogs(const QtDialogs&) = delete;
  QtDialogs& operator=(const QtDialogs&) = delete;

  void MessageBox(const std::string& prompt, MessageKind kind);
  bool AskYesNo(const std::string& prompt, EnterAnswers enter);
  bool AskPassword(const std::string& prompt, std::string& password);
  std::string ShowFileDialog(const FileDialogRequest& request);
  PrinterChoice ShowPrinterDialog();
  bool ShowHelp(const std::string& manualPath, const std::string& chapter);

  // The help window, once help has been asked for.
  HelpWindow* Help() const;
  void CloseHelp();

  // The filter list of a file dialog from the common dialog's "desc|pattern|..." text.
  // Extensions match in any letter case, as on the file systems form scripts come from.
  static QStringList FileDialogFilters(const std::string& filter);
  // Where the first file dialog of a run opens: Documents when there is one, else home.
  static QString FirstDialogFolder();

 private:
  QWidget* MessageParent() const;
  void ReturnKeyboardTo(QWidget* window);

  BoundWindows& windows_;
  ModelSync& sync_;
  QPointer<HelpWindow> help_;
  QString lastFolder_;  // the file dialogs open where the user last was
};

}  // namespace qv::qt
