#pragma once
// The Outbox sending itself: with SMTP or Sendmail set up, the forms waiting are
// sent in the background at start and every kOutboxRetryMinutes, oldest first,
// each as its file holds it (its own Message-ID kept). The window never waits for
// it: a failure is kept as that form's last error (OutboxFiles.h) and told by no
// message box, and a form the server may already have delivered waits for the
// user. One sender at a time: the background leaves the Outbox to a command of the
// window's (OutboxHold), and to another copy of the program (the Outbox's lock).
#include <string>

#include "model/Program.h"
#include "platform/FileLock.h"

namespace qv {

inline constexpr int kOutboxRetryMinutes = 10;

// Sends what waits, in the background, unless a command of the window's has the
// Outbox or a pass is already under way; then lists the Outbox for the window and
// the status bar. With mail not set up it only lists.
void SendOutboxInBackground(Program& program);
// Lists the Outbox again in the background, after a command changed it.
void ListOutboxInBackground(Program& program);
// The Outbox window's Send Now: the form chosen, in the background; a form that
// may already have been delivered goes only after the user says so. The outcome
// is the window's note.
void SendOutboxFormNow(Program& program);

// File > Outbox...: the window shows what was listed last and lists again.
void ShowOutboxWindow(Program& program);
// The Outbox window's Open (Enter): the chosen form's text, to read.
void OpenOutboxForm(Program& program);
// The Outbox window's Delete (the Delete key): after the user said Yes to the
// question that names it, the form is deleted.
void DeleteOutboxForm(Program& program);

// Held by a command of the window's that sends from the Outbox or writes into it
// (Submit, Send Outbox, a deletion): the background stops what it is doing and
// waits; the Outbox is listed again when the command is done.
class OutboxHold {
 public:
  // A command that sends from the Outbox (Send Outbox) also takes the Outbox's
  // lock, waiting for another copy of the program to finish its pass first.
  enum class Use { Writes, Sends };
  explicit OutboxHold(Program& program, Use use = Use::Writes);
  ~OutboxHold();
  OutboxHold(const OutboxHold&) = delete;
  OutboxHold& operator=(const OutboxHold&) = delete;

 private:
  Program& program_;
  bool nested_ = false;
  FileLock lock_;
};

}  // namespace qv
