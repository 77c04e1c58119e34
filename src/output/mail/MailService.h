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
};

// The transport named by the settings file's Mail section (Outbox by default).
std::unique_ptr<MailService> MakeMailService(Program& program);

}  // namespace qv
