#pragma once
// A real SMTP server on loopback for the mail tests (tests/output/smtp_server.py
// on aiosmtpd), started on a free port and stopped with the object.
#include <map>
#include <string>
#include <vector>

#include "support/TestProgram.h"

namespace qv::test {

struct CommandResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a program directly (no shell) and waits for it.
CommandResult RunCommand(const std::vector<std::string>& argv);

// The Python that has aiosmtpd (Debian's python3-aiosmtpd), empty when none has it.
std::string PythonWithAiosmtpd();

struct SmtpServerOptions {
  std::vector<std::string> refuse;                 // recipients answered 550
  bool tls = false;                                // STARTTLS offered and required, certificate made now
  std::string user, password;                      // AUTH required when set
  std::map<std::string, std::string> rcptReplies;  // recipient -> the reply it gets
  std::string dataReply;                           // every message answered so instead of delivered
  double dataStallSeconds = 0;                     // the wait before a message is answered
  bool stall = false;                              // connections taken and never answered at all
};

struct DeliveredMessage {
  std::string mailFrom;
  std::vector<std::string> recipients;
  std::string raw;  // the message as received
};

// A message read back with Python's strict e-mail parser.
struct ParsedMessage {
  std::map<std::string, std::string> headers;  // names as written; values decoded
  std::vector<std::string> headerNames;        // in order
  int defects = -1;
  std::string body;  // decoded text
  bool ok = false;
  std::string error;
};
ParsedMessage ParseMessageFile(const std::string& path);
ParsedMessage ParseMessageText(const std::string& raw);

class SmtpServer {
 public:
  explicit SmtpServer(SmtpServerOptions options = {});
  ~SmtpServer();
  SmtpServer(const SmtpServer&) = delete;
  SmtpServer& operator=(const SmtpServer&) = delete;

  bool running() const { return pid_ > 0 && port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  const std::string& certificate() const { return certificate_; }  // PEM, when tls
  std::vector<DeliveredMessage> Delivered() const;
  // Every message the server took whole, answered or not (raw bytes), in order.
  std::vector<std::string> Received() const;
  // How many connections were made to the server so far.
  int Connections() const;

 private:
  TempFolder folder_;
  std::string certificate_;
  std::string error_;
  int pid_ = -1;
  int port_ = 0;
  int stdin_ = -1;
};

}  // namespace qv::test
