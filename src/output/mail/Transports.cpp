#include "output/mail/Transports.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>

#include "output/mail/MailMessage.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "shell/Program.h"
#include "store/Settings.h"

extern char** environ;

namespace qv {

namespace {

MailResult Ok() { return {}; }
MailResult Fail(std::string description) { return {false, std::move(description)}; }

std::chrono::system_clock::time_point NowOf(Program& program) {
  return program.clock ? program.clock->Now() : std::chrono::system_clock::now();
}

std::string MailSetting(const Program& program, std::string_view key) {
  return ReadSettingsSection(program, "Mail", key);
}

// Overwrites a secret before its memory is given back.
void Wipe(std::string& secret) {
  volatile char* p = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) p[i] = 0;
  secret.clear();
}

// ---- Outbox ----

class OutboxMail : public MailService {
 public:
  OutboxMail(Program& program, std::string folder) : program_(program), folder_(std::move(folder)) {}

  MailResult SignOn() override {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return Fail("the outbox folder " + folder_ + " cannot be made: " + ec.message());
    if (!std::filesystem::is_directory(folder_, ec))
      return Fail("the outbox " + folder_ + " is not a folder");
    return Ok();
  }

  MailResult Send(const OutgoingMessage& message) override {
    std::optional<std::string> address = ResolveAlias(program_, message.recipientName);
    if (!address) return Fail(std::string(kUnknownRecipient));
    auto now = NowOf(program_);
    BuiltMessage built = BuildMailMessage(message, *address, SenderAddress(program_), now);
    // The name sorts by time; the random part keeps two messages in one second apart.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char name[96];
    std::snprintf(name, sizeof name, "%lld-%08llx.eml",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count()),
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFull));
    FileResult written = WriteFileAtomic(FolderFile(folder_, name), built.text);
    if (!written.ok) return Fail("the message could not be written to the outbox: " + written.error);
    return Ok();
  }

  MailResult SignOff() override { return Ok(); }

 private:
  Program& program_;
  std::string folder_;
};

// ---- SMTP ----

class CurlGlobal {
 public:
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

struct Upload {
  std::string_view data;
  size_t offset = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  size_t n = std::min(size * count, upload->data.size() - upload->offset);
  std::memcpy(buffer, upload->data.data() + upload->offset, n);
  upload->offset += n;
  return n;
}

// The host part of smtp://host:port/...; brackets kept off an IPv6 address.
std::string UrlHost(std::string_view url) {
  size_t start = url.find("://");
  if (start == std::string_view::npos) return {};
  std::string_view rest = url.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(1, rest.find(']') - 1));
  return std::string(rest.substr(0, rest.find(':')));
}

bool IsThisMachine(const std::string& host) {
  std::string h = ToLower(host);
  return h == "localhost" || h == "::1" || h.rfind("127.", 0) == 0;
}

class SmtpMail : public MailService {
 public:
  explicit SmtpMail(Program& program) : program_(program) { static CurlGlobal global; }
  ~SmtpMail() override { Wipe(password_); }

  MailResult SignOn() override {
    server_ = MailSetting(program_, "Server");
    // A bare host[:port] means a plain smtp:// URL (STARTTLS still required).
    if (!server_.empty() && server_.find("://") == std::string::npos) server_ = "smtp://" + server_;
    user_ = MailSetting(program_, "User");
    caFile_ = MailSetting(program_, "CAFile");
    from_ = SenderAddress(program_);
    std::string security = ToLower(MailSetting(program_, "Security"));
    plain_ = security == "none";

    std::string scheme = ToLower(server_.substr(0, server_.find("://")));
    if (server_.empty())
      return Fail("no mail server is set up: the Mail section of the settings file has no Server");
    if (server_.find("://") == std::string::npos || (scheme != "smtp" && scheme != "smtps"))
      return Fail("the mail server " + server_ + " must be given as smtp://host or smtps://host");
    if (!security.empty() && security != "none")
      return Fail("the mail security setting " + security + " is not known (only None is)");
    if (plain_ && !IsThisMachine(UrlHost(server_)))
      return Fail("a plain connection without encryption is only allowed to a mail relay on this machine");
    if (!IsMailAddress(from_)) return Fail("the sender address " + from_ + " is not valid");

    Wipe(password_);
    Program::MailLogon& kept = program_.mailLogon;
    if (!user_.empty() && !kept.password.empty() && kept.server == server_ && kept.user == user_) {
      password_ = kept.password;
    } else if (!user_.empty()) {
      if (!program_.ui) return Fail("the logon was cancelled");
      std::string answer;
      if (!program_.ui->AskPassword("Password for " + user_ + " at " + server_ + ":", answer)) {
        Wipe(answer);
        return Fail("the logon was cancelled");
      }
      password_ = std::move(answer);
    }

    // Sign-on proves the server is there and takes the login, as a logon would.
    Transfer probe(*this);
    curl_easy_setopt(probe.curl, CURLOPT_CONNECT_ONLY, 1L);
    MailResult result = probe.Run();
    if (!result.ok) {
      Wipe(password_);
      Wipe(kept.password);  // a refused or unchecked password is asked for again
    } else if (!user_.empty()) {
      kept = {server_, user_, password_};
    }
    return result;
  }

  MailResult Send(const OutgoingMessage& message) override {
    std::optional<std::string> address = ResolveAlias(program_, message.recipientName);
    if (!address) return Fail(std::string(kUnknownRecipient));
    BuiltMessage built = BuildMailMessage(message, *address, from_, NowOf(program_));

    Transfer transfer(*this);
    std::string mailFrom = "<" + from_ + ">";
    curl_easy_setopt(transfer.curl, CURLOPT_MAIL_FROM, mailFrom.c_str());
    transfer.recipients = curl_slist_append(nullptr, ("<" + *address + ">").c_str());
    curl_easy_setopt(transfer.curl, CURLOPT_MAIL_RCPT, transfer.recipients);
    Upload upload{built.text};
    curl_easy_setopt(transfer.curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(transfer.curl, CURLOPT_READFUNCTION, &ReadUpload);
    curl_easy_setopt(transfer.curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(transfer.curl, CURLOPT_INFILESIZE_LARGE,
                     static_cast<curl_off_t>(built.text.size()));
    return transfer.Run();
  }

  MailResult SignOff() override {
    Wipe(password_);
    return Ok();
  }

 private:
  // One libcurl transfer with the settings every connection shares.
  struct Transfer {
    CURL* curl = curl_easy_init();
    curl_slist* recipients = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    SmtpMail& owner;

    explicit Transfer(SmtpMail& mail) : owner(mail) {
      if (!curl) return;
      curl_easy_setopt(curl, CURLOPT_URL, owner.server_.c_str());
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
      curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
      curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
      curl_easy_setopt(curl, CURLOPT_USE_SSL,
                       owner.plain_ ? static_cast<long>(CURLUSESSL_NONE)
                                    : static_cast<long>(CURLUSESSL_ALL));
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
      if (!owner.caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, owner.caFile_.c_str());
      if (!owner.user_.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, owner.user_.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, owner.password_.c_str());
      }
    }
    ~Transfer() {
      if (curl) curl_easy_cleanup(curl);
      curl_slist_free_all(recipients);
    }

    MailResult Run() {
      if (!curl) return Fail("the mail connection could not be prepared");
      CURLcode code = curl_easy_perform(curl);
      if (code == CURLE_OK) return Ok();
      long response = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
      std::string detail = error[0] ? std::string(error) : curl_easy_strerror(code);
      // A recipient refused at RCPT is one the server does not know.
      if ((response == 550 || response == 551 || response == 553) &&
          detail.find("RCPT") != std::string::npos)
        return Fail(std::string(kUnknownRecipient));
      if (code == CURLE_LOGIN_DENIED) {
        Wipe(owner.password_);
        Wipe(owner.program_.mailLogon.password);
        return Fail("the mail server refused the login: " + detail);
      }
      return Fail(detail);
    }
  };

  Program& program_;
  std::string server_, user_, caFile_, from_, password_;
  bool plain_ = false;
};

// ---- sendmail ----

class SendmailMail : public MailService {
 public:
  SendmailMail(Program& program, std::string path) : program_(program), path_(std::move(path)) {}

  MailResult SignOn() override {
    if (::access(path_.c_str(), X_OK) != 0)
      return Fail("the mail program " + path_ + " cannot be started: " + ErrorText(errno));
    return Ok();
  }

  MailResult Send(const OutgoingMessage& message) override {
    std::optional<std::string> address = ResolveAlias(program_, message.recipientName);
    if (!address) return Fail(std::string(kUnknownRecipient));
    BuiltMessage built =
        BuildMailMessage(message, *address, SenderAddress(program_), NowOf(program_));
    // A local mail program takes its input with plain line feeds.
    std::string input;
    input.reserve(built.text.size());
    for (size_t i = 0; i < built.text.size(); ++i)
      if (!(built.text[i] == '\r' && i + 1 < built.text.size() && built.text[i + 1] == '\n'))
        input += built.text[i];
    return Run(input);
  }

  MailResult SignOff() override { return Ok(); }

 private:
  MailResult Run(const std::string& input) {
    int in[2], out[2];
    // A socket for the input lets a write to a program that quit fail with EPIPE
    // instead of raising SIGPIPE in the whole program.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0)
      return Fail("the mail program cannot be started: " + ErrorText(errno));
    if (::pipe2(out, O_CLOEXEC) != 0) {
      int e = errno;
      ::close(in[0]);
      ::close(in[1]);
      return Fail("the mail program cannot be started: " + ErrorText(e));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[1], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::string t = "-t", oi = "-oi";
    char* argv[] = {path_.data(), t.data(), oi.data(), nullptr};
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, path_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[1]);
    ::close(out[1]);
    if (spawned != 0) {
      ::close(in[0]);
      ::close(out[0]);
      return Fail("the mail program " + path_ + " cannot be started: " + ErrorText(spawned));
    }

    std::string output;
    size_t written = 0;
    bool inputOpen = true, outputOpen = true, exited = false;
    int writeError = 0, status = 0;
    // Feeds the message and drains what the program says at the same time, so
    // neither side can wait forever on a full pipe.
    while (inputOpen || outputOpen) {
      pollfd fds[2] = {{outputOpen ? out[0] : -1, POLLIN, 0}, {inputOpen ? in[0] : -1, POLLOUT, 0}};
      int ready = ::poll(fds, 2, 200);
      if (ready < 0 && errno != EINTR) break;
      // A program that has ended but left a helper holding its output open
      // must not keep the submission waiting.
      if (ready == 0 && !exited && ::waitpid(pid, &status, WNOHANG) == pid) exited = true;
      if (ready == 0 && exited) break;
      if (ready <= 0) continue;
      if (inputOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
        ssize_t n = ::send(in[0], input.data() + written, input.size() - written,
                           MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) written += static_cast<size_t>(n);
        if (n < 0 && errno != EAGAIN && errno != EINTR) writeError = errno;
        if (written == input.size() || writeError) {
          ::shutdown(in[0], SHUT_WR);
          inputOpen = false;
        }
      }
      if (outputOpen && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
        char buffer[4096];
        ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) {
          if (output.size() < 65536) output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          outputOpen = false;
        }
      }
    }
    ::close(in[0]);
    ::close(out[0]);
    while (!exited && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    std::string firstLine = TrimSpace(output.substr(0, output.find('\n')));
    std::string said = firstLine.empty() ? std::string() : ": " + firstLine;
    if (WIFSIGNALED(status))
      return Fail("the mail program was stopped by signal " + std::to_string(WTERMSIG(status)));
    int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitCode == 67) return Fail(std::string(kUnknownRecipient));  // EX_NOUSER
    if (exitCode != 0)
      return Fail("the mail program ended with exit code " + std::to_string(exitCode) + said);
    if (written != input.size())
      return Fail("the mail program did not take the whole message: " + ErrorText(writeError));
    return Ok();
  }

  Program& program_;
  std::string path_;
};

// A transport that cannot be used: every sign-on tells why.
class UnusableMail : public MailService {
 public:
  explicit UnusableMail(std::string why) : why_(std::move(why)) {}
  MailResult SignOn() override { return Fail(why_); }
  MailResult Send(const OutgoingMessage&) override { return Fail(why_); }
  MailResult SignOff() override { return Ok(); }

 private:
  std::string why_;
};

std::string InProgramFolder(const Program& program, const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return ProgramFile(program, path);
}

}  // namespace

std::unique_ptr<MailService> MakeOutboxMail(Program& program, std::string folder) {
  return std::make_unique<OutboxMail>(program, std::move(folder));
}

std::unique_ptr<MailService> MakeSmtpMail(Program& program) {
  return std::make_unique<SmtpMail>(program);
}

std::unique_ptr<MailService> MakeSendmailMail(Program& program, std::string programPath) {
  return std::make_unique<SendmailMail>(program, std::move(programPath));
}

std::unique_ptr<MailService> MakeMailService(Program& program) {
  std::string transport = ToLower(MailSetting(program, "Transport"));
  if (transport.empty() || transport == "outbox") {
    std::string folder = MailSetting(program, "Outbox");
    return MakeOutboxMail(program, InProgramFolder(program, folder.empty() ? "Outbox" : folder));
  }
  if (transport == "smtp") return MakeSmtpMail(program);
  if (transport == "sendmail") {
    std::string path = MailSetting(program, "Sendmail");
    return MakeSendmailMail(program, path.empty() ? "/usr/sbin/sendmail"
                                                   : InProgramFolder(program, path));
  }
  return std::make_unique<UnusableMail>("the mail transport " + MailSetting(program, "Transport") +
                                        " is not known (Outbox, SMTP or Sendmail)");
}

}  // namespace qv
