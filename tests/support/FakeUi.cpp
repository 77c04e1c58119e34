/*
 * Plays the user and the screen for the program's core: calls leave records in counters, lists and
 * the shared `events` log, and dialogs take their answers from the front of queues. An empty queue
 * gives a refusal or a default value, so an unexpected dialog does not block a test. Long work
 * runs on the calling thread, with a second thread started only to press Cancel.
 */
#include "support/FakeUi.h"

#include <atomic>
#include <thread>

#include "platform/FileOps.h"

namespace qv::test {

// A message without a line break is kept whole, since `find` then gives `npos` and `substr` runs
// to the end.
std::vector<std::string> FirstLines(const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (const std::string& m : messages) lines.push_back(m.substr(0, m.find('\n')));
  return lines;
}

const char* WindowName(WindowId id) {
  switch (id) {
    case WindowId::Main:
      return "Main";
    case WindowId::Splash:
      return "Splash";
    case WindowId::Progress:
      return "Progress";
    case WindowId::Prefs:
      return "Prefs";
    case WindowId::About:
      return "About";
  }
  return "?";
}

void FakeUi::MessageBox(const std::string& prompt, MessageKind kind) {
  // A warning raises the same counter as `Beep`, but adds no "beep" to `events`.
  if (kind == MessageKind::Warning) ++beeps;
  messages.push_back(prompt);
  messageKinds.push_back(kind);
  events.push_back("message:" + prompt);
}
void FakeUi::Beep() {
  ++beeps;
  events.push_back("beep");
}
void FakeUi::DoEvents() { ++doEvents; }
void FakeUi::Sleep(int milliseconds) { events.push_back("sleep:" + std::to_string(milliseconds)); }
void FakeUi::ShowWindow(WindowId window, bool modal) {
  events.push_back(std::string(modal ? "modal:" : "show:") + WindowName(window));
  // The call is logged before `onModal` runs, so whatever the callback causes comes after
  // "modal:Prefs" in `events`. Windows shown without `modal` never reach the callback.
  if (modal && onModal) onModal(window);
}
void FakeUi::HideWindow(WindowId window) { events.push_back(std::string("hide:") + WindowName(window)); }
void FakeUi::UnloadWindow(WindowId window) { events.push_back(std::string("unload:") + WindowName(window)); }
void FakeUi::SetOwnerToMain(WindowId window) { events.push_back(std::string("owner:") + WindowName(window)); }
void FakeUi::FocusMainWindow() { events.push_back("focus:Main"); }
ScreenSize FakeUi::GetScreenSize() { return screen; }
bool FakeUi::CanLoadPicture(const std::string& path) { return picturesLoad && FileExists(path); }
std::string FakeUi::ShowFileDialog(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  events.push_back(request.save ? "save-dialog" : "open-dialog");
  if (fileAnswers.empty()) return {};
  std::string answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}
PrinterChoice FakeUi::ShowPrinterDialog() {
  ++printerDialogs;
  events.push_back("printer-dialog");
  if (printerAnswers.empty()) return {};
  PrinterChoice answer = printerAnswers.front();
  printerAnswers.pop_front();
  return answer;
}
void FakeUi::SendCtrlEnd() { ++ctrlEnds; }
void FakeUi::SendEditCommand(EditCommand command) { editCommands.push_back(command); }
TextBoxState FakeUi::GetTextBoxState() { return textBoxState; }
bool FakeUi::ClipboardHasText() { return clipboardHasText; }
bool FakeUi::ShowHelp(const std::string& manualPath, const std::string& chapter) {
  helpShown.push_back(manualPath + "#" + chapter);
  return showHelpResult;
}
bool FakeUi::AskPassword(const std::string&, std::string& password) {
  // On cancel the caller's `password` is left as it was.
  if (passwordAnswers.empty()) return false;
  password = passwordAnswers.front();
  passwordAnswers.pop_front();
  return true;
}
bool FakeUi::AskYesNo(const std::string& prompt, EnterAnswers enter) {
  questions.push_back(prompt);
  enterAnswers.push_back(enter);
  events.push_back("ask:" + prompt);
  if (yesNoAnswers.empty()) return false;
  bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}
// Returns only when the task has ended and the pressing thread, if there is one, has been joined.
// That thread uses `done`, `cancel` and this object by reference, so it must not outlive the call.
void FakeUi::RunBlocking(const std::function<void(CancelToken&)>& task, CancelToken& cancel) {
  ++blockingRuns;
  events.push_back("blocking");
  std::atomic<bool> done{false};
  std::thread presser;
  if (cancelAfter) {
    const auto due = std::chrono::steady_clock::now() + *cancelAfter;
    presser = std::thread([&, due] {
      while (!done.load() && std::chrono::steady_clock::now() < due)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      // Work that finishes before the delay is up gets no press, and `cancelledAt` keeps its
      // earlier value.
      if (done.load()) return;
      cancelledAt = std::chrono::steady_clock::now();
      cancel.Cancel();
    });
  }
  task(cancel);
  // Taken before the join, so the presser's last 5 ms sleep does not count as part of the work.
  blockingEndedAt = std::chrono::steady_clock::now();
  done.store(true);
  // Joining also makes `cancelledAt`, written by the other thread, ready for the test to read.
  if (presser.joinable()) presser.join();
}

void FakeUi::EndProgram() {
  ended = true;
  events.push_back("end");
}

}  // namespace qv::test
