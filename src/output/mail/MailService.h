#pragma once
// The mail service: sign on, send one message, sign off; each can fail with a
// description text. Transports (outbox folder, SMTP, sendmail) implement it.
#include <memory>
#include <string>

namespace qv {

struct Program;

struct MailResult {
  bool ok = true;
  std::string description;  // when !ok; "Unknown recipient" for an unresolvable alias
  std::string reply;        // when !ok: the mail server's own words, shown as they are
};

struct OutgoingMessage {
  std::string recipientName;  // the alias, as a display name to resolve
  int recipientType = 1;      // 1: primary (To)
  std::string subject;
  std::string body;
  bool requestReceipt = false;  // the message's Boolean option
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
    return {false, "this mail transport cannot send stored messages", {}};
  }
};

// The transport named by the settings file's Mail section (Outbox by default).
std::unique_ptr<MailService> MakeMailService(Program& program);

}  // namespace qv
