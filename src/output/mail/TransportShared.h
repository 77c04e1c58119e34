#pragma once
// What the mail transports share: how they make their results, the clock a
// message is dated by, and where paths of the Mail section lead.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "output/mail/MailMessage.h"
#include "output/mail/MailService.h"
#include "platform/Translate.h"

namespace qv {
struct Services;
}

namespace qv::transports {

inline MailResult Ok() { return {}; }

// Overwrites a secret (a password, an answer holding one) before its memory is
// given back.
inline void Wipe(std::string& secret) {
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}
// A reason of the program's own: Because(QV_TEXT("MailFailure", "... %1 ..."), {part}).
inline MailReason Because(const char* text, std::vector<std::string> parts = {}) {
  return {text, std::move(parts)};
}
inline MailResult Fail(MailError kind, MailReason reason, std::string reply = {}) {
  return MailResult::Fail(kind, std::move(reason), std::move(reply));
}
// A failure told in plain words, with the library's or the system's text as its detail.
inline MailResult FailWithDetail(MailError kind, MailReason reason, std::string detail) {
  MailResult result = Fail(kind, std::move(reason));
  result.detail = std::move(detail);
  return result;
}
inline MailResult UnknownRecipient() {
  static_assert(kUnknownRecipient == "Unknown recipient");
  return Fail(MailError::UnknownRecipient, Because(QV_TEXT("MailFailure", "Unknown recipient")));
}

// Cancel was pressed while the message was on its way: it did not go.
inline MailResult Stopped() {
  return Fail(MailError::Stopped, Because(QV_TEXT("MailFailure", "sending was cancelled")));
}

// A time limit for a reason: "the mail server %1 did not answer within %2 seconds"
// takes the number as its part; one second has a template of its own.
inline MailReason WithinSeconds(const char* oneSecond, const char* seconds, std::string who, int n) {
  return Because(n == 1 ? oneSecond : seconds, {std::move(who), std::to_string(n)});
}

// The time a message is dated with: the program's clock when it has one.
std::chrono::system_clock::time_point NowOf(Services& services);

// A path from the Mail section: an absolute one as it is, else in the program folder.
std::string InProgramFolder(const RunSetup& run, const std::string& path);

}  // namespace qv::transports
