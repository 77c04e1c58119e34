#pragma once
// What the mail transports share: how they make their results, the clock a
// message is dated by, and where paths of the Mail section lead.
#include <chrono>
#include <string>
#include <string_view>

#include "output/mail/MailMessage.h"
#include "output/mail/MailService.h"

namespace qv {
struct Services;
}

namespace qv::transports {

inline MailResult Ok() { return {}; }
inline MailResult Fail(MailError kind, std::string description, std::string reply = {}) {
  return MailResult::Fail(kind, std::move(description), std::move(reply));
}
// A failure told in plain words, with the library's or the system's text as its detail.
inline MailResult FailWithDetail(MailError kind, std::string description, std::string detail) {
  MailResult result = Fail(kind, std::move(description));
  result.detail = std::move(detail);
  return result;
}
inline MailResult UnknownRecipient() {
  return Fail(MailError::UnknownRecipient, std::string(kUnknownRecipient));
}

// Cancel was pressed while the message was on its way: it did not go.
inline MailResult Stopped() { return Fail(MailError::Stopped, "sending was cancelled"); }

// "1 second", "120 seconds".
std::string Seconds(int n);

// The time a message is dated with: the program's clock when it has one.
std::chrono::system_clock::time_point NowOf(Services& services);

// A path from the Mail section: an absolute one as it is, else in the program folder.
std::string InProgramFolder(const RunSetup& run, const std::string& path);

}  // namespace qv::transports
