#pragma once
// The mail service of the tests: notes every call and message, and answers as the
// test says (sent, refused with the server's reply, failed, or slow enough for
// the user to press Cancel).
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "output/mail/MailService.h"
#include "platform/Ui.h"

namespace qv::test {

class FakeMail : public MailService {
 public:
  // Answers, front first; an empty queue answers success.
  std::deque<MailResult> signOns, sends, signOffs;

  // What it was given.
  std::vector<std::string> calls;           // "signon", "send", "signoff", in order
  std::vector<OutgoingMessage> sent;        // every message handed to Send, taken or not
  std::vector<std::string>* log = nullptr;  // when set, also gets "mail:signon", ...: one log with the UI's
  std::function<void()> atSignOn;           // runs as sign-on starts: the program as the service sees it

  // A slow send: Send runs as long work through `ui` (so the UI's Cancel can
  // reach it) and takes `sendTakes` unless Cancel comes first, which answers
  // Stopped as a real transport does. Zero: the send answers at once.
  std::chrono::milliseconds sendTakes{0};
  Ui* ui = nullptr;

  MailResult SignOn() override;
  MailResult Send(const OutgoingMessage& message) override;
  MailResult SignOff() override;

  // Answers a send with a refusal in the server's own words.
  void RefuseSend(std::string description, std::string reply);
  // Answers a send with a failure of the given kind.
  void FailSend(MailError kind, std::string description);

 private:
  void Note(const char* call);
};

}  // namespace qv::test
