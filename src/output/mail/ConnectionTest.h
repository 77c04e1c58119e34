#pragma once
// Test connection on the Mail page of Preferences: signs on to the mail service
// the page names and off again, sending nothing, and tells in plain words what
// the server answered or what kept the connection from being made.
#include <string>

#include "output/mail/MailService.h"

namespace qv {

struct MailSetup;

struct ConnectionOutcome {
  bool ok = false;
  std::string words;  // what the page shows
};

// Tries the set-up as the page holds it, before anything is written: SMTP signs on
// (greeting, encryption, login) and off with no message; sendmail's program is
// looked for. The conversation runs as long work, which Cancel stops; a password
// is asked for and kept for the run as a send does.
ConnectionOutcome TestMailConnection(MailContext context, const MailSetup& setup);

// The Test connection button: checks the page, tests it, shows the answer beneath it.
void TestConnectionOnPage(MailContext context);

}  // namespace qv
