#pragma once
// The mail service: sign on, send one message, sign off; each can fail with a
// description text and the kind of failure. Transports (outbox folder, SMTP,
// sendmail) implement it.
#include <memory>
#include <string>
#include <vector>

#include "output/mail/MailReason.h"
#include "platform/Translate.h"
#include "shell/Screen.h"

namespace qv {

struct RunSetup;

// What a transport works with: the run, whose settings name the server, the sender,
// the timeout and the alias book; and the screen, where it asks for the mail
// password and runs its long work under the progress window. A caller holding the
// whole program passes {program, program}.
struct MailContext {
  const RunSetup& run;
  Screen screen;
};

// What kept a message from going.
enum class MailError {
  None,
  UnknownRecipient,  // the alias names no address, or the server knows no such mailbox
  NotSetUp,          // the Mail section does not say how to send (or says it wrongly)
  Cancelled,         // the user cancelled the logon
  Stopped,           // the user pressed Cancel while the mail was going
  Refused,           // the mail server refused the login, sender, recipient or message
  Unreachable,       // no answer from the mail server in time, or no connection to it
  Failed,            // anything else: the outbox, the mail program, the mail library
};

struct [[nodiscard]] MailResult {
  bool ok = true;
  std::string description;  // when !ok; "Unknown recipient" for an unresolvable alias
  std::string reply;        // when !ok: the mail server's own words, shown as they are
  // When !ok: the mail library's or the system's own text, shown after the reason
  // as it is, for whoever looks into the failure; the reason alone must read well.
  std::string detail;
  MailError kind = MailError::None;
  // The server had taken the whole message when the send failed or was cancelled
  // (no reply to its end came): it may have been delivered.
  bool possiblyDelivered = false;
  // The send failed before any of the message was offered (connecting, encrypting,
  // logging in): for a transport that signs on with its first message, a failed sign-on.
  bool beforeMessage = false;
  // When !ok: the description as a template and its parts, so that the screen can
  // show it in the user's language; without one the description is shown as it is.
  MailReason reason;
  static MailResult Fail(MailError kind, std::string description, std::string reply = {}) {
    return {false, std::move(description), std::move(reply), {}, kind};
  }
  static MailResult Fail(MailError kind, MailReason reason, std::string reply = {}) {
    MailResult result{false, reason.English(), std::move(reply), {}, kind};
    result.reason = std::move(reason);
    return result;
  }
};

// A file attached to the form, as a part of its own after the text (and the data).
struct MailAttachment {
  std::string name;         // the file name the part carries, never a path
  std::string contentType;  // "image/png"
  std::string bytes;
};

struct OutgoingMessage {
  std::string recipientName;  // the alias, as a display name to resolve
  int recipientType = 1;      // 1: primary (To)
  std::string subject;
  std::string body;
  // The form's entries as JSON (form.json), a part of its own beside the text;
  // empty: the message is the text alone.
  std::string dataPart;
  // Files attached on the form's FILES pages; none: the message is as it always was.
  std::vector<MailAttachment> attachments;
  bool requestReceipt = false;  // the message's Boolean option
  // Fixed when the form is composed, so that every copy of it (the one sent, the
  // one kept in the Outbox) is the same message to the receiver. Empty: made when built.
  std::string messageId;  // with its angle brackets
  std::string date;       // RFC 5322 date-time
  // The MIME content encrypted for the desk (output/mail/Encryption.h), made once
  // so that every copy carries the same; empty: the message goes readable.
  std::string sealed;
};

class MailService {
 public:
  virtual ~MailService() = default;
  virtual MailResult SignOn() = 0;
  virtual MailResult Send(const OutgoingMessage& message) = 0;
  virtual MailResult SignOff() = 0;

  // The folder a transport that only keeps messages puts them in; empty for one
  // that delivers them.
  virtual std::string KeptIn() const { return {}; }
  // Sends a message built earlier (an Outbox file, CRLF lines) to the address.
  virtual MailResult SendBuilt(const std::string& text, const std::string& address) {
    (void)text;
    (void)address;
    return MailResult::Fail(
        MailError::NotSetUp,
        MailReason{QV_TEXT("MailFailure", "this mail transport cannot send stored messages")});
  }
};

// The transport named by the settings file's Mail section (Outbox by default).
std::unique_ptr<MailService> MakeMailService(MailContext context);

}  // namespace qv
