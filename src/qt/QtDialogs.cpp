#include "qt/QtDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <algorithm>

#include "qt/HelpWindow.h"
#include "qt/MainWindow.h"
#include "qt/ModelSync.h"
#include "qt/PrinterFactory.h"
#include "qt/QtInternal.h"

namespace qv::qt {

QtDialogs::QtDialogs(BoundWindows& windows, ModelSync& sync) : windows_(windows), sync_(sync) {}

QtDialogs::~QtDialogs() { CloseHelp(); }

HelpWindow* QtDialogs::Help() const { return help_; }

void QtDialogs::CloseHelp() { delete help_; }

QWidget* QtDialogs::MessageParent() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  MainWindow* main = windows_.main;
  // The Outbox window, not modal, asks its questions over itself and takes the keyboard back.
  if (QWidget* active = QApplication::activeWindow(); active && active != main && active->isVisible() &&
                                                      active->objectName() == QLatin1String("OutboxWindow"))
    return active;
  if (main && main->isVisible() && windows_.program && windows_.program->mainWindow.enabled) return main;
  return nullptr;
}

// Without a window manager nobody hands the keyboard back when a dialog closes: the
// window it came up over takes it back itself, so its focused field can be typed in.
void QtDialogs::ReturnKeyboardTo(QWidget* window) {
  if (!window || !window->isVisible() || (windows_.program && windows_.program->ended)) return;
  window->activateWindow();
}

void QtDialogs::MessageBox(const std::string& prompt, MessageKind kind) {
  sync_.Sync();
  const bool warning = kind == MessageKind::Warning;
  if (warning) QApplication::beep();  // good news needs no alarm
  QString text = Q(prompt);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QWidget* parent = MessageParent();
  QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Information, QStringLiteral("Quorvane"), text,
                  QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(QStringLiteral("Quorvane"));
  box.setAccessibleDescription(text);
  box.exec();
  ReturnKeyboardTo(parent);
}

QString QtDialogs::FirstDialogFolder() {
  // The user's documents, never the folder the program was started from: for a
  // program started from the menu that is wherever the desktop was, often the
  // install folder.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

std::string QtDialogs::ShowFileDialog(const FileDialogRequest& request) {
  sync_.Sync();
  QWidget* parent = MessageParent();
  QFileDialog dialog(parent, request.save ? QCoreApplication::translate("FileDialog", "Save As")
                                          : QCoreApplication::translate("FileDialog", "Open"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & 0x2));
  dialog.setNameFilters(FileDialogFilters(request.filter));
  // A name saved without an extension gets it in lower case, as files are named on
  // this system; one the user typed is kept as typed. A name to open gets it as the
  // dialog asks, which is how the files made on Windows are spelt.
  if (!request.defaultExt.empty())
    dialog.setDefaultSuffix(request.save ? Q(request.defaultExt).toLower() : Q(request.defaultExt));
  dialog.setDirectory(lastFolder_.isEmpty() ? FirstDialogFolder() : lastFolder_);
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  for (;;) {
    const bool accepted = dialog.exec() == QDialog::Accepted;
    ReturnKeyboardTo(parent);
    if (!accepted) return {};
    QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return {};
    QFileInfo chosen(files.first());
    lastFolder_ = dialog.directory().absolutePath();
    // The folder must exist; a name that is not there yet is fine.
    if (!chosen.absoluteDir().exists()) {
      QMessageBox::warning(&dialog, dialog.windowTitle(),
                           QCoreApplication::translate("FileDialog", "The folder %1 does not exist.")
                               .arg(chosen.absolutePath()));
      continue;
    }
    return chosen.absoluteFilePath().toStdString();
  }
}

PrinterChoice QtDialogs::ShowPrinterDialog() {
  sync_.Sync();
  QWidget* parent = MessageParent();
  // The job is named after the form, so the queue tells one form's printout from another's.
  const std::string title = windows_.program ? windows_.program->mainWindow.caption : std::string();
  PrinterChoice choice = ChooseSystemPrinter(
      parent, PrintModulePlaces(QCoreApplication::applicationDirPath().toStdString()), title);
  ReturnKeyboardTo(parent);
  return choice;
}

bool QtDialogs::AskPassword(const std::string& prompt, std::string& password) {
  sync_.Sync();
  QWidget* parent = MessageParent();
  QInputDialog dialog(parent);
  dialog.setWindowTitle(QCoreApplication::translate("Logon", "Logon"));
  dialog.setLabelText(Q(prompt));
  dialog.setTextEchoMode(QLineEdit::Password);
  dialog.setInputMode(QInputDialog::TextInput);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  ReturnKeyboardTo(parent);
  if (!accepted) return false;
  password = dialog.textValue().toStdString();
  return true;
}

bool QtDialogs::AskYesNo(const std::string& prompt, EnterAnswers enter) {
  sync_.Sync();
  QWidget* parent = MessageParent();
  const QString text = Q(prompt);
  QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvane"), text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  // Enter keeps what the user has, or takes back what was kept for them.
  box.setDefaultButton(enter == EnterAnswers::Yes ? QMessageBox::Yes : QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(QStringLiteral("Quorvane"));
  box.setAccessibleDescription(text);
  const bool yes = box.exec() == QMessageBox::Yes;
  ReturnKeyboardTo(parent);
  return yes;
}

// The descriptions of the file kinds the core asks for, in the user's language.
[[maybe_unused]] constexpr const char* kFileKindNames[] = {QT_TRANSLATE_NOOP("FileDialog", "Quorvane form"),
                                                           QT_TRANSLATE_NOOP("FileDialog", "Quorvane data"),
                                                           QT_TRANSLATE_NOOP("FileDialog", "All")};

QStringList QtDialogs::FileDialogFilters(const std::string& filter) {
  // The patterns are shown as written: the file dialog matches them in any
  // letter case, so "*.qvm" also lists FORM.QVM.
  QStringList parts = Q(filter).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString p = pattern.trimmed();
      patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    out << QCoreApplication::translate("FileDialog", parts[i].trimmed().toUtf8().constData()) +
               QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  if (out.isEmpty()) out << QCoreApplication::translate("FileDialog", "All") + QStringLiteral(" (*)");
  return out;
}

bool QtDialogs::ShowHelp(const std::string& manualPath, const std::string& chapter) {
  // A window of its own beside the form, not above it: the user reads and fills in.
  if (!help_) {
    help_ = new HelpWindow(nullptr);
    MainWindow* main = windows_.main;
    // First shown over the middle of the form, where the user is looking.
    if (main && main->isVisible()) {
      const QRect screen = main->screen() ? main->screen()->availableGeometry() : QRect();
      QPoint at = main->geometry().center() - help_->rect().center();
      if (screen.isValid()) {
        at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - help_->width())));
        at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - help_->height())));
      }
      help_->move(at);
    }
  }
  return help_->ShowManual(Q(manualPath), Q(chapter));
}

}  // namespace qv::qt
