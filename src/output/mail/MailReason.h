#pragma once
// Why mail did not go, in the program's own words: an English template marked for
// the translation tools, QV_TEXT("MailFailure", "the mail server %1 did not accept a
// connection"), and the parts it is filled with (a host:port, a path, a key, a
// number). The parts stay as they are in every language; a translation only puts
// them where its sentence needs them.
#include <string>
#include <vector>

namespace qv {

struct MailReason {
  const char* text = nullptr;  // a literal of the code; null: no reason of the program's own
  std::vector<std::string> parts;

  // The reason filled in as written, in English: what a MailResult's description
  // holds, and what the commands without a window print.
  std::string English() const;
  // The reason in the user's language, its parts put in unchanged.
  std::string Shown() const;
  // A translation of the template is in use (else the English is shown).
  bool IsTranslated() const;
};

}  // namespace qv
