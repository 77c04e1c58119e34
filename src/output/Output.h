#pragma once
// The form text, its mail submission and its printing.
#include <string>
#include <vector>

#include "model/Program.h"
#include "shell/WorkProgress.h"

namespace qv {

struct ComposedForm {
  std::string fileText;               // the lines of SCRATCH2.TXT, CRLF after each
  std::string items;                  // the same without the dated header line
  std::string body;                   // the mail body: LF CR before every line
  std::vector<FormSection> sections;  // each named section's page and line, in order
};

// Writes SCRATCH2.TXT and gives what it holds. The text holds only the pages that
// the current answers lead through.
ComposedForm ComposeForm(const Program& program, WorkProgress& progress = NoProgress());
// Writes SCRATCH2.TXT and returns the mail body (LF CR before every line).
std::string ComposeFormText(const Program& program, WorkProgress& progress = NoProgress());

// Whether a Submit since the form was started sent (or saved in the Outbox)
// exactly the entries the form text would hold now.
bool FormAlreadySent(const Program& program);

// Sends the form (or keeps it in the Outbox, where mail is not set up); false when
// it did not go: the user said No, or a failure was told. When the same entries
// were sent before, asks first.
bool SubmitForm(Program& program, WorkProgress& progress);
// What "Next >" does on the last page, where its caption is "Submit": submit the
// form, or (Print, Export) only store the page shown.
enum class OnLastPage { Submit, StoreOnly };
// "Next >": the page step of the page engine, then on the last page the submission.
// How it ended: another page, the form sent, or the page stayed (a field the
// user must mend first, a send that did not go).
CommandOutcome NextPage(Program& program, WorkProgress& progress, OnLastPage onLast = OnLastPage::Submit);
// Sub&mit (F12) from any page: asks first when the last page was never shown,
// then stores the page shown (unchecked) and sends the form; true when it went.
// A complete form whose script asks for a review shows the review page instead;
// on the review page it sends.
bool SubmitFromMenu(Program& program, WorkProgress& progress);
// File > Send Outbox: with SMTP or Sendmail set up, sends every form waiting in the
// Outbox folder in turn, moves each sent one into Outbox/Sent and tells how many
// went and the first failure; a form that fails stays.
void SendOutbox(Program& program, WorkProgress& progress);
// Forms sent from the Outbox by other means than Send Outbox (the background):
// when one of them was the copy a failed Submit kept of the entries shown now, the
// form counts as sent, as if that Submit had sent it.
void NoteOutboxFormsSent(Program& program, const std::vector<std::string>& names);
// Prints the form text on a printer the user picks; true when the job was handed over.
bool PrintFormText(Program& program, WorkProgress& progress);

}  // namespace qv
