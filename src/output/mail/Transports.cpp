#include "output/mail/Transports.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

#include "model/Program.h"
#include "output/mail/Curl.h"
#include "output/mail/MailMessage.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "store/Settings.h"

extern char** environ;

namespace qv {

namespace {

MailResult Ok() { return {}; }
MailResult Fail(MailError kind, std::string description, std::string reply = {}) {
  return MailResult::Fail(kind, std::move(description), std::move(reply));
}
MailResult UnknownRecipient() { return Fail(MailError::UnknownRecipient, std::string(kUnknownRecipient)); }

std::string Seconds(int n) { return std::to_string(n) + (n == 1 ? " second" : " seconds"); }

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
  OutboxMail(Program& program, std::string folder, std::string tag)
      : program_(program), folder_(std::move(folder)), tag_(std::move(tag)) {}

  MailResult SignOn() override {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return Fail(MailError::Failed, "the outbox folder " + folder_ + " cannot be made: " + ec.message());
    if (!std::filesystem::is_directory(folder_, ec))
      return Fail(MailError::Failed, "the outbox " + folder_ + " is not a folder");
    return Ok();
  }

  MailResult Send(const OutgoingMessage& message) override {
    std::optional<std::string> address = ResolveAlias(program_, message.recipientName);
    if (!address) return UnknownRecipient();
    auto now = NowOf(program_);
    BuiltMessage built = BuildMailMessage(message, *address, SenderAddress(program_), now);
    // The name sorts by time; the random part keeps two messages in one second apart.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char name[96];
    std::snprintf(name, sizeof name, "%lld-%08llx",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count()),
                  static_cast<unsigned long long>(random() & 0xFFFFFFFFull));
    const std::string file = std::string(name) + (tag_.empty() ? "" : "-" + tag_) + ".eml";
    FileResult written = WriteFileAtomic(FolderFile(folder_, file), built.text);
    if (!written.ok) return Fail(MailError::Failed, "the message could not be written to the outbox: " + written.error);
    return Ok();
  }

  MailResult SignOff() override { return Ok(); }
  std::string KeptIn() const override { return folder_; }

 private:
  Program& program_;
  std::string folder_;
  std::string tag_;
};

// ---- SMTP ----

struct Upload {
  std::string_view data;
  size_t offset = 0;
};

// What a command's reply carries besides its code is not needed.
size_t DiscardReply(char*, size_t size, size_t count, void*) { return size * count; }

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

// The port of smtp://host:port/...; the scheme's own port when none is given.
std::string UrlPort(std::string_view url) {
  size_t start = url.find("://");
  std::string scheme = ToLower(url.substr(0, start));
  std::string_view rest = url.substr(start + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    size_t close = rest.find(']');
    rest = close == std::string_view::npos ? std::string_view() : rest.substr(close + 1);
  }
  if (size_t colon = rest.rfind(':'); colon != std::string_view::npos && colon + 1 < rest.size())
    return std::string(rest.substr(colon + 1));
  return scheme == "smtps" ? "465" : "25";
}

// One server reply line by line: the code, and the text joined on one line.
struct Reply {
  int code = 0;
  std::string text;  // all lines, code included, joined by blanks
};

// "550 5.1.1 ..." -> "5.1.1"; empty when the reply carries no enhanced code.
std::string EnhancedCode(const std::string& text) {
  if (text.size() < 5) return {};
  size_t start = 4, end = text.find(' ', start);
  std::string code = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  int dots = 0;
  for (char c : code) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return {};
  }
  return dots == 2 && (code[0] == '2' || code[0] == '4' || code[0] == '5') ? code : std::string();
}

class SmtpMail : public MailService {
 public:
  explicit SmtpMail(Program& program) : program_(program) {}
  ~SmtpMail() override {
    EndSession();
    Wipe(password_);
  }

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
      return Fail(MailError::NotSetUp, "no mail server is set up: the Mail section of the settings file has no Server");
    if (server_.find("://") == std::string::npos || (scheme != "smtp" && scheme != "smtps"))
      return Fail(MailError::NotSetUp, "the mail server " + server_ + " must be given as smtp://host or smtps://host");
    if (!security.empty() && security != "none")
      return Fail(MailError::NotSetUp, "the mail security setting " + security + " is not known (only None is)");
    if (!IsMailAddress(from_)) return Fail(MailError::NotSetUp, "the sender address " + from_ + " is not valid");
    timeout_ = MailTimeoutSeconds(program_);
    pinned_.clear();
    if (plain_) {
      // The form (and a password) go out in clear: only to this machine. What counts
      // is where the name leads, not how it reads, and the connection is held to
      // the addresses checked here, so a second lookup cannot lead elsewhere.
      const std::string host = UrlHost(server_);
      std::vector<std::string> addresses =
          program_.hostResolver ? program_.hostResolver(host) : ResolveHostAddresses(host);
      if (addresses.empty()) return Fail(MailError::Unreachable, "the mail server name " + host + " cannot be resolved");
      std::string list;
      for (const std::string& address : addresses) {
        if (!IsLoopbackAddress(address))
          return Fail(MailError::NotSetUp, "a plain connection without encryption is only allowed to a mail relay on "
                      "this machine, and " + host + " leads to " + address);
        list += (list.empty() ? "" : ",") +
                (address.find(':') != std::string::npos ? "[" + address + "]" : address);
      }
      pinned_ = host + ":" + UrlPort(server_) + ":" + list;
    }

    Wipe(password_);
    Program::MailLogon& kept = program_.mailLogon;
    if (!user_.empty() && !kept.password.empty() && kept.server == server_ && kept.user == user_) {
      password_ = kept.password;
    } else if (!user_.empty()) {
      if (!program_.ui) return Fail(MailError::Cancelled, "the logon was cancelled");
      std::string answer;
      if (!program_.ui->AskPassword("Password for " + user_ + " at " + server_ + ":", answer)) {
        Wipe(answer);
        return Fail(MailError::Cancelled, "the logon was cancelled");
      }
      password_ = std::move(answer);
    }

    std::string why;
    lib_ = LoadCurlLibrary(why);
    if (!lib_) return Fail(MailError::Failed, "the mail library libcurl cannot be loaded: " + why);
    // Sign-on proves the server is there and takes the login, as a logon would:
    // the connection is made and signed on, and a NOOP answered. The messages
    // then go on the same connection, which the session handle keeps open.
    EndSession();
    session_ = lib_->easy_init();
    Transfer probe(*this);
    lib_->easy_setopt(probe.curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    lib_->easy_setopt(probe.curl, CURLOPT_WRITEFUNCTION, &DiscardReply);
    MailResult result = probe.Run();
    if (!result.ok) EndSession();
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
    if (!address) return UnknownRecipient();
    BuiltMessage built = BuildMailMessage(message, *address, from_, NowOf(program_));
    return SendBuilt(built.text, *address);
  }

  MailResult SendBuilt(const std::string& text, const std::string& address) override {
    if (!IsMailAddress(address)) return UnknownRecipient();
    if (!lib_) return Fail(MailError::Failed, "the mail connection could not be prepared");
    if (!session_) session_ = lib_->easy_init();  // the signed-on connection was closed
    Transfer transfer(*this);
    std::string mailFrom = "<" + from_ + ">";
    lib_->easy_setopt(transfer.curl, CURLOPT_MAIL_FROM, mailFrom.c_str());
    transfer.recipients = lib_->slist_append(nullptr, ("<" + address + ">").c_str());
    lib_->easy_setopt(transfer.curl, CURLOPT_MAIL_RCPT, transfer.recipients);
    Upload upload{text};
    lib_->easy_setopt(transfer.curl, CURLOPT_UPLOAD, 1L);
    lib_->easy_setopt(transfer.curl, CURLOPT_READFUNCTION, &ReadUpload);
    lib_->easy_setopt(transfer.curl, CURLOPT_READDATA, &upload);
    lib_->easy_setopt(transfer.curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
    MailResult result = transfer.Run();
    // A connection that failed is not used again; the next message opens its own.
    if (!result.ok) EndSession();
    return result;
  }

  MailResult SignOff() override {
    EndSession();  // says QUIT and closes the connection
    Wipe(password_);
    return Ok();
  }

 private:
  void EndSession() {
    if (session_ && lib_) lib_->easy_cleanup(session_);
    session_ = nullptr;
  }

  // One libcurl transfer on the session's handle, with the settings every
  // transfer shares; what it sets for itself alone is taken off again at its end.
  struct Transfer {
    CURL* curl;
    const CurlLibrary& lib;
    curl_slist* recipients = nullptr;
    curl_slist* resolve = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    SmtpMail& owner;
    // What was said last on the connection: the command's verb, and the reply
    // being read (lines gather until the last one of a reply).
    std::string command;
    std::string replyLines;
    Reply refusal;               // the first reply that refused something
    std::string refusedCommand;  // the command it answered

    // Watches the conversation for the command sent and the reply received; the
    // message itself and what an AUTH line carries are never kept.
    static int Watch(CURL*, curl_infotype type, char* data, size_t size, void* user) {
      auto* self = static_cast<Transfer*>(user);
      if (!self) return 0;  // the session's QUIT, after every transfer has ended
      std::string_view text(data, size);
      if (type == CURLINFO_HEADER_OUT) {
        self->command = ToUpper(text.substr(0, std::min(text.find_first_of(" \r\n"), text.size())));
      } else if (type == CURLINFO_HEADER_IN) {
        std::string line = TrimSpace(OneLineHeaderValue(text));
        if (line.size() < 3) return 0;
        const bool more = line.size() > 3 && line[3] == '-';
        if (self->replyLines.empty()) {
          self->replyLines = line;
          if (more) self->replyLines[3] = ' ';
        } else if (line.size() > 4) {
          self->replyLines += " " + line.substr(4);
        }
        if (!more) {
          // The first refusal is the one that counts: libcurl still says QUIT after it.
          const int code = std::atoi(line.substr(0, 3).c_str());
          if (code >= 400 && self->refusal.code == 0) {
            self->refusal = {code, self->replyLines};
            self->refusedCommand = self->command;
          }
          self->replyLines.clear();
        }
      }
      return 0;
    }

    explicit Transfer(SmtpMail& mail) : curl(mail.session_), lib(*mail.lib_), owner(mail) {
      if (!curl) return;
      lib.easy_setopt(curl, CURLOPT_URL, owner.server_.c_str());
      lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
      lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
      lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      // The whole conversation, connection included, ends by the deadline.
      lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(owner.timeout_));
      lib.easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(owner.timeout_));
      // libcurl waits for the reply to a sent message by this one, not by the above.
      lib.easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(owner.timeout_));
      lib.easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Transfer::Watch);
      lib.easy_setopt(curl, CURLOPT_DEBUGDATA, this);
      lib.easy_setopt(curl, CURLOPT_VERBOSE, 1L);
      if (!owner.pinned_.empty()) {
        resolve = lib.slist_append(nullptr, owner.pinned_.c_str());
        lib.easy_setopt(curl, CURLOPT_RESOLVE, resolve);
      }
      lib.easy_setopt(curl, CURLOPT_USE_SSL,
                       owner.plain_ ? static_cast<long>(CURLUSESSL_NONE)
                                    : static_cast<long>(CURLUSESSL_ALL));
      lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
      lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
      if (!owner.caFile_.empty()) lib.easy_setopt(curl, CURLOPT_CAINFO, owner.caFile_.c_str());
      if (!owner.user_.empty()) {
        lib.easy_setopt(curl, CURLOPT_USERNAME, owner.user_.c_str());
        lib.easy_setopt(curl, CURLOPT_PASSWORD, owner.password_.c_str());
      }
    }
    ~Transfer() {
      if (curl) {
        lib.easy_setopt(curl, CURLOPT_MAIL_RCPT, static_cast<curl_slist*>(nullptr));
        lib.easy_setopt(curl, CURLOPT_RESOLVE, static_cast<curl_slist*>(nullptr));
        lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
        lib.easy_setopt(curl, CURLOPT_DEBUGDATA, static_cast<void*>(nullptr));
        lib.easy_setopt(curl, CURLOPT_READDATA, static_cast<void*>(nullptr));
        lib.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
        lib.easy_setopt(curl, CURLOPT_MAIL_FROM, static_cast<char*>(nullptr));
        lib.easy_setopt(curl, CURLOPT_UPLOAD, 0L);
      }
      lib.slist_free_all(recipients);
      lib.slist_free_all(resolve);
    }

    MailResult Run() {
      if (!curl) return Fail(MailError::Failed, "the mail connection could not be prepared");
      CURLcode code = lib.easy_perform(curl);
      if (code == CURLE_OK) return Ok();
      std::string detail = error[0] ? std::string(error) : lib.easy_strerror(code);
      if (code == CURLE_OPERATION_TIMEDOUT)
        return Fail(MailError::Unreachable, "the mail server " + UrlHost(owner.server_) + " did not answer within " +
                    Seconds(owner.timeout_));
      if (code == CURLE_LOGIN_DENIED) {
        Wipe(owner.password_);
        Wipe(owner.program_.mailLogon.password);
        return Fail(MailError::Refused, "the mail server refused the login", refusal.code >= 400 ? refusal.text : detail);
      }
      if (refusal.code >= 400) {
        const Reply& last = refusal;
        const std::string& command = refusedCommand;
        // Only a reply that says the mailbox does not exist is an unknown
        // recipient; any other refusal (a relay denied, a message taken for
        // spam) is told in the server's own words.
        const std::string enhanced = EnhancedCode(last.text);
        if (command == "RCPT" && (enhanced.rfind("5.1.", 0) == 0 ||
                                  (enhanced.empty() && (last.code == 550 || last.code == 553))))
          return UnknownRecipient();
        const char* what = command == "RCPT"   ? "the mail server refused the recipient"
                           : command == "MAIL" ? "the mail server refused the sender"
                           : command == "DATA" ? "the mail server refused the message"
                                               : "the mail server refused the connection";
        return Fail(MailError::Refused, what, last.text);
      }
      return Fail(MailError::Unreachable, detail);
    }
  };

  Program& program_;
  const CurlLibrary* lib_ = nullptr;
  CURL* session_ = nullptr;  // the handle whose connection carries sign-on and messages
  std::string server_, user_, caFile_, from_, password_;
  std::string pinned_;  // host:port:addresses a plain connection is held to
  int timeout_ = 120;
  bool plain_ = false;
};

// ---- sendmail ----

class SendmailMail : public MailService {
 public:
  SendmailMail(Program& program, std::string path) : program_(program), path_(std::move(path)) {}

  MailResult SignOn() override {
    if (::access(path_.c_str(), X_OK) != 0)
      return Fail(MailError::NotSetUp, "the mail program " + path_ + " cannot be started: " + ErrorText(errno));
    return Ok();
  }

  MailResult Send(const OutgoingMessage& message) override {
    std::optional<std::string> address = ResolveAlias(program_, message.recipientName);
    if (!address) return UnknownRecipient();
    BuiltMessage built =
        BuildMailMessage(message, *address, SenderAddress(program_), NowOf(program_));
    return SendBuilt(built.text, *address);
  }

  // The program reads the recipients from the message's own headers (-t).
  MailResult SendBuilt(const std::string& text, const std::string&) override {
    // A local mail program takes its input with plain line feeds.
    std::string input;
    input.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) input += text[i];
    return Run(input);
  }

  MailResult SignOff() override { return Ok(); }

 private:
  MailResult Run(const std::string& input) {
    int in[2], out[2];
    // A socket for the input lets a write to a program that quit fail with EPIPE
    // instead of raising SIGPIPE in the whole program.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0)
      return Fail(MailError::Failed, "the mail program cannot be started: " + ErrorText(errno));
    if (::pipe2(out, O_CLOEXEC) != 0) {
      int e = errno;
      ::close(in[0]);
      ::close(in[1]);
      return Fail(MailError::Failed, "the mail program cannot be started: " + ErrorText(e));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[1], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    // Its own process group, so that at the deadline the program and whatever it
    // started end together.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string t = "-t", oi = "-oi";
    char* argv[] = {path_.data(), t.data(), oi.data(), nullptr};
    pid_t pid = 0;
    int spawned = ::posix_spawn(&pid, path_.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(in[1]);
    ::close(out[1]);
    if (spawned != 0) {
      ::close(in[0]);
      ::close(out[0]);
      return Fail(MailError::Failed, "the mail program " + path_ + " cannot be started: " + ErrorText(spawned));
    }

    const int timeout = MailTimeoutSeconds(program_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
    auto late = [&] { return std::chrono::steady_clock::now() >= deadline; };
    std::string output;
    size_t written = 0;
    bool inputOpen = true, outputOpen = true, exited = false, timedOut = false;
    int writeError = 0, status = 0;
    // Feeds the message and drains what the program says at the same time, so
    // neither side can wait forever on a full pipe.
    while (inputOpen || outputOpen) {
      if (late()) {
        timedOut = true;
        break;
      }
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
    // The program may still run with its output closed; it too has the deadline.
    while (!exited && !timedOut) {
      pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid || (done < 0 && errno != EINTR)) {
        exited = true;
      } else if (late()) {
        timedOut = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    if (timedOut) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return Fail(MailError::Failed, "the mail program " + path_ + " did not finish within " + Seconds(timeout));
    }

    std::string firstLine = TrimSpace(output.substr(0, output.find('\n')));
    std::string said = firstLine.empty() ? std::string() : ": " + firstLine;
    if (WIFSIGNALED(status))
      return Fail(MailError::Failed, "the mail program was stopped by signal " + std::to_string(WTERMSIG(status)));
    int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitCode == 67) return UnknownRecipient();  // EX_NOUSER
    if (exitCode != 0)
      return Fail(MailError::Failed, "the mail program ended with exit code " + std::to_string(exitCode) + said);
    if (written != input.size())
      return Fail(MailError::Failed, "the mail program did not take the whole message: " + ErrorText(writeError));
    return Ok();
  }

  Program& program_;
  std::string path_;
};

// A transport that cannot be used: every sign-on tells why.
class UnusableMail : public MailService {
 public:
  explicit UnusableMail(std::string why) : why_(std::move(why)) {}
  MailResult SignOn() override { return Fail(MailError::NotSetUp, why_); }
  MailResult Send(const OutgoingMessage&) override { return Fail(MailError::NotSetUp, why_); }
  MailResult SignOff() override { return Ok(); }

 private:
  std::string why_;
};

std::string InProgramFolder(const Program& program, const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return ProgramFile(program, path);
}

}  // namespace

std::string OutboxFolder(const Program& program) {
  std::string folder = MailSetting(program, "Outbox");
  return InProgramFolder(program, folder.empty() ? "Outbox" : folder);
}

int MailTimeoutSeconds(const Program& program) {
  const std::string text = TrimBlanks(MailSetting(program, "Timeout"));
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return 120;
  const int seconds = std::atoi(text.c_str());
  return seconds > 0 ? seconds : 120;
}

std::vector<std::string> ResolveHostAddresses(const std::string& host) {
  std::vector<std::string> addresses;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return addresses;
  for (addrinfo* a = found; a; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = a->ai_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr);
    if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) &&
        ::inet_ntop(a->ai_family, raw, text, sizeof text) &&
        std::find(addresses.begin(), addresses.end(), text) == addresses.end())
      addresses.push_back(text);
  }
  ::freeaddrinfo(found);
  return addresses;
}

bool IsLoopbackAddress(const std::string& address) {
  in_addr v4{};
  if (::inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (::inet_pton(AF_INET6, address.c_str(), &v6) != 1) return false;
  if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
  return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

std::unique_ptr<MailService> MakeOutboxMail(Program& program, std::string folder,
                                            std::string nameTag) {
  return std::make_unique<OutboxMail>(program, std::move(folder), std::move(nameTag));
}

std::unique_ptr<MailService> MakeSmtpMail(Program& program) {
  return std::make_unique<SmtpMail>(program);
}

std::unique_ptr<MailService> MakeSendmailMail(Program& program, std::string programPath) {
  return std::make_unique<SendmailMail>(program, std::move(programPath));
}

std::unique_ptr<MailService> MakeMailService(Program& program) {
  std::string transport = ToLower(MailSetting(program, "Transport"));
  if (transport.empty() || transport == "outbox") return MakeOutboxMail(program, OutboxFolder(program));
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
