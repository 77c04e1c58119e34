// The Ui port's file, printer and password dialogs.
#include "qt/QtUi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>

#include "qt/PrinterFactory.h"
#include "qt/QtInternal.h"

namespace qv::qt {

QString QtUi::FirstDialogFolder() {
  // The user's documents, never the folder the program was started from: for a
  // program started from the menu that is wherever the desktop was, often the
  // install folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The platform may name no documents folder, or one that does not exist yet; the home folder
  // stands in for both.
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

// Runs one dialog until it yields a path in an existing folder or the user cancels. The result is
// an absolute path, or an empty string for a cancel. An open dialog can also return a file that
// does not exist, so the caller has to cope with that.
std::string QtUi::ShowFileDialog(const FileDialogRequest& request) {
  Sync();
  QWidget* parent = MessageParent();
  QFileDialog dialog(parent, request.save ? QStringLiteral("Save As") : QStringLiteral("Open"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Bit 0x2 of the flags asks for the question before replacing. 2099206 is 0x200806, which has
  // that bit, so DontConfirmOverwrite becomes false and Qt asks.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & 0x2));
  dialog.setNameFilters(FileDialogFilters(request.filter));
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
  // lastFolder_ is empty until a file dialog of this object has been accepted with a file; from
  // then on each new dialog starts where the last one was left.
  dialog.setDirectory(lastFolder_.isEmpty() ? FirstDialogFolder() : lastFolder_);
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  for (;;) {
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Done before the result is looked at, so that a cancel gives the keyboard back too.
    ReturnKeyboardTo(parent);
    if (!accepted) return {};
    QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return {};
    QFileInfo chosen(files.first());
    lastFolder_ = dialog.directory().absolutePath();
    // The folder must exist; a name that is not there yet is fine.
    if (!chosen.absoluteDir().exists()) {
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           QStringLiteral("The folder %1 does not exist.").arg(chosen.absolutePath()));
      // The same dialog object runs again, so the user corrects the entry instead of starting
      // over.
      continue;
    }
    return chosen.absoluteFilePath().toStdString();
  }
}

PrinterChoice QtUi::ShowPrinterDialog() {
  Sync();
  QWidget* parent = MessageParent();
  PrinterChoice choice =
      ChooseSystemPrinter(parent, PrintModulePlaces(QCoreApplication::applicationDirPath().toStdString()));
  ReturnKeyboardTo(parent);
  return choice;
}

// Writes to password after OK and leaves the caller's string untouched on a cancel. OK on an empty
// line still returns true, so the return value tells a cancel from an empty password.
bool QtUi::AskPassword(const std::string& prompt, std::string& password) {
  Sync();
  QWidget* parent = MessageParent();
  QInputDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Logon"));
  dialog.setLabelText(Q(prompt));
  dialog.setTextEchoMode(QLineEdit::Password);
  dialog.setInputMode(QInputDialog::TextInput);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  ReturnKeyboardTo(parent);
  if (!accepted) return false;
  password = dialog.textValue().toStdString();
  return true;
}

bool QtUi::AskYesNo(const std::string& prompt) {
  Sync();
  QWidget* parent = MessageParent();
  const QString text = Q(prompt);
  QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvane"), text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setDefaultButton(QMessageBox::No);  // Enter keeps what the user has
  // With an escape button set, Esc and the close box both end as No, which the port promises for a
  // box closed without an answer.
  box.setEscapeButton(QMessageBox::No);
  // Plain text keeps Qt from guessing at rich text, so a prompt containing "<b>" shows those
  // characters.
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(QStringLiteral("Quorvane"));
  box.setAccessibleDescription(text);
  const bool yes = box.exec() == QMessageBox::Yes;
  ReturnKeyboardTo(parent);
  return yes;
}

}  // namespace qv::qt
