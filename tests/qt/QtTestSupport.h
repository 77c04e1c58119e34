#pragma once
// The real Qt windows for tests: a QtFrontEnd whose blocking parts (message boxes, the
// start-up pause, ending the process, the system's dialogs) are recorded instead,
// and helpers that press keys and click as a user does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QImage>
#include <QWidget>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "events/Events.h"
#include "qt/QtFrontEnd.h"
#include "support/TestProgram.h"

namespace qv::test {

class TestQtUi : public qt::QtFrontEnd {
 public:
  std::vector<std::string> messages;
  std::vector<int> sleeps;
  std::vector<std::string> helpShown;  // "manual#chapter"
  std::deque<std::string> fileAnswers;
  bool ended = false;

  void MessageBox(const std::string& prompt, MessageKind) override {
    Sync();
    messages.push_back(prompt);
  }
  void Sleep(int milliseconds) override {
    sleeps.push_back(milliseconds);
    DoEvents();
  }
  // Recorded as any other message: the real one also goes to the terminal.
  void EndingMessage(const std::string& prompt) override { MessageBox(prompt, MessageKind::Warning); }
  void EndProgram() override { ended = true; }
  std::string ShowFileDialog(const FileDialogRequest&) override {
    if (fileAnswers.empty()) return {};
    std::string answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }
  std::deque<PrinterChoice> printerAnswers;  // what the printer dialog answers, in turn
  PrinterChoice ShowPrinterDialog() override {
    if (printerAnswers.empty()) return {};
    PrinterChoice answer = printerAnswers.front();
    printerAnswers.pop_front();
    return answer;
  }
  bool AskPassword(const std::string&, std::string&) override { return false; }
  bool ShowHelp(const std::string& manualPath, const std::string& chapter) override {
    helpShown.push_back(manualPath + "#" + chapter);
    return true;
  }
};

// Lets queued events (focus changes, resizes, queued calls) run.
inline void Pump() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A key press and release sent as a keyboard would: the focused widget gets it,
// after the window's shortcuts had their chance.
inline void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
  Pump();
}

inline void PressKeyOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                            const QString& text = {}) {
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr) << "nothing has the focus";
  PressKey(w, key, modifiers, text);
}

inline void Type(QWidget* target, const QString& text) {
  for (QChar ch : text) {
    int key = ch == QLatin1Char('\n') ? int(Qt::Key_Return) : int(ch.toUpper().unicode());
    PressKey(target, key, Qt::NoModifier, ch == QLatin1Char('\n') ? QStringLiteral("\r") : QString(ch));
  }
}

// Where a widget lies in another one that holds it.
inline QRect RectIn(const QWidget* w, const QWidget* ancestor) {
  return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// What a screen reader hears for a widget or menu item.
inline QString AccessibleName(QObject* o) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
  return iface ? iface->text(QAccessible::Name) : QString();
}

// Answers the next question box with the given button as soon as it is up, as
// the user would; the question it asked goes to *asked.
inline void AnswerNextQuestion(QMessageBox::StandardButton answer, QString* asked = nullptr) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->button(answer)) return;
    timer->stop();
    timer->deleteLater();
    if (asked) *asked = box->text();
    box->button(answer)->click();
  });
  timer->start();
}

// Presses Enter on the next question box once it is up, on whatever holds its
// keyboard focus, as a user who just presses Enter does.
inline void PressEnterOnNextQuestion() {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    timer->stop();
    timer->deleteLater();
    QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
    PressKey(focus, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  });
  timer->start();
}

// Makes a window the active one, as a click on it would.
inline void Activate(QWidget* window) {
  window->raise();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  Pump();
}

// The sizes of the bundled form's pictures, for tests whose layout follows them.
inline const QSize kBundledPagePicture(181, 325);
inline const QSize kBundledTitlePicture(341, 156);

// The program running on a form of the test's own, its window shown and active:
// the form is the settings file (QUORVANE.INI) beside two plain pictures, and the
// clock stands still.
class RunningForm : public ::testing::Test {
 protected:
  TempFolder folder;
  FixedClock clock;
  Program program;
  TestQtUi ui;

  void StartOn(const std::string& settings, QSize pagePicture = QSize(64, 64),
               QSize titlePicture = QSize(64, 64)) {
    folder.Write("QUORVANE.INI", settings);
    for (auto [name, size] : {std::pair{"page.png", pagePicture}, std::pair{"title.png", titlePicture}}) {
      QImage picture(size, QImage::Format_RGB32);
      picture.fill(Qt::darkCyan);
      ASSERT_TRUE(picture.save(QString::fromStdString(folder.File(name))));
    }
    program.programFolder = folder.path();
    program.clock = &clock;
    ui.Attach(program);
    ui.Run([this] { OnMainLoad(program); });
    Pump();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    Activate(ui.MainWindowWidget());
  }
  QWidget* W(std::string_view name) { return ui.ControlWidget(WindowId::Main, name); }
  // A click on "Next >" (or Submit), and what it lets happen.
  void Next() {
    qobject_cast<QAbstractButton*>(W("NextButton"))->click();
    Pump();
  }
};

}  // namespace qv::test
