/*
 * Stands in for the mail service by logging each call first and then answering from a queue of
 * prepared results. Each of the three operations has its own queue, so an answer prepared for one
 * is not used up by another.
 */
#include "support/FakeMail.h"

#include <thread>

#include "platform/CancelToken.h"

namespace qv::test {
namespace {

MailResult Next(std::deque<MailResult>& answers) {
  if (answers.empty()) return {};
  MailResult answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace

void FakeMail::Note(const char* call) {
  calls.emplace_back(call);
  if (log) log->push_back(std::string("mail:") + call);
}

MailResult FakeMail::SignOn() {
  Note("signon");
  if (atSignOn) atSignOn();
  return Next(signOns);
}

// The message is kept before any answer is chosen, so refused, failed and cancelled sends appear
// in `sent` too.
MailResult FakeMail::Send(const OutgoingMessage& message) {
  Note("send");
  sent.push_back(message);
  if (sendTakes.count() > 0 && ui) {
    bool cancelled = false;
    CancelToken cancel;
    ui->RunBlocking(
        [&](CancelToken& token) {
          const auto due = std::chrono::steady_clock::now() + sendTakes;
          // Polls every 5 ms, so a cancel is noticed long before a `sendTakes` of several seconds
          // has passed.
          while (!token.Cancelled() && std::chrono::steady_clock::now() < due)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          cancelled = token.Cancelled();
        },
        cancel);
    // Returns before `Next`, so a cancelled send leaves its queued answer for the following send.
    if (cancelled) return MailResult::Fail(MailError::Stopped, "sending was cancelled");
  }
  return Next(sends);
}

MailResult FakeMail::SignOff() {
  Note("signoff");
  return Next(signOffs);
}

void FakeMail::RefuseSend(std::string description, std::string reply) {
  sends.push_back(MailResult::Fail(MailError::Refused, std::move(description), std::move(reply)));
}

void FakeMail::FailSend(MailError kind, std::string description) {
  sends.push_back(MailResult::Fail(kind, std::move(description)));
}

}  // namespace qv::test
