#pragma once
// The form text, its mail submission and its printing.
#include <string>

#include "model/Program.h"

namespace qv {

struct ComposedForm {
  std::string fileText;  // the lines of SCRATCH2.TXT, CRLF after each
  std::string items;     // the same without the dated header line
  std::string body;      // the mail body: LF CR before every line
};

// Writes SCRATCH2.TXT and gives what it holds. The text holds only the pages that
// the current answers lead through.
ComposedForm ComposeForm(Program& program);
// Writes SCRATCH2.TXT and returns the mail body (LF CR before every line).
std::string ComposeFormText(Program& program);

// Whether a Submit since the form was started sent (or saved in the Outbox)
// exactly the entries the form text would hold now.
bool FormAlreadySent(Program& program);

// Sends the form. When the same entries were sent before, asks first.
void SubmitForm(Program& program);
// What "Next >" does on the last page, where its caption is "Submit": submit the
// form, or (Print, Export) only store the page shown.
enum class OnLastPage { Submit, StoreOnly };
// "Next >": the page step of the page engine, then on the last page the submission.
void NextPage(Program& program, OnLastPage onLast = OnLastPage::Submit);
// Sub&mit (F12) from any page: asks first when the last page was never shown,
// then stores the page shown (unchecked) and sends the form.
void SubmitFromMenu(Program& program);
// File > Send Outbox: with SMTP or Sendmail set up, sends every form waiting in the
// Outbox folder in turn, moves each sent one into Outbox/Sent and tells how many
// went and the first failure; a form that fails stays.
void SendOutbox(Program& program);
void PrintFormText(Program& program);

}  // namespace qv
