#include "output/mail/SmtpTransport.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include "output/mail/Curl.h"
#include "output/mail/MailModuleLoader.h"
#include "output/mail/MultiTransfer.h"
#include "output/mail/TransportShared.h"
#include "store/Settings.h"
#include "output/mail/Transports.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "model/RunSetup.h"
#include "shell/Progress.h"
#include "platform/Translate.h"

namespace qv {

using namespace transports;

namespace {

struct Upload {
  std::string_view data;
  size_t offset = 0;
  bool whole = false;  // libcurl has every byte of the message: it ends the DATA next
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  size_t n = std::min(size * count, upload->data.size() - upload->offset);
  std::memcpy(buffer, upload->data.data() + upload->offset, n);
  upload->offset += n;
  // All of it is libcurl's now; the end of DATA follows without waiting on anything.
  if (upload->offset == upload->data.size()) upload->whole = true;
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
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      return {};
  }
  return dots == 2 && (code[0] == '2' || code[0] == '4' || code[0] == '5') ? code : std::string();
}

// host:port as a person writes it, an IPv6 address in brackets.
std::string HostAndPort(std::string_view url) {
  const std::string host = UrlHost(url);
  return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + UrlPort(url);
}

const char* const kConnectionRefused = QV_TEXT("MailFailure", "the mail server refused the connection");

MailResult Unprepared() {
  return Fail(MailError::Failed,
              Because(QV_TEXT("MailFailure", "the mail connection could not be prepared")));
}

// A failed transfer in words a person can act on; libcurl's own text goes with it
// as the detail, for whoever looks into it further.
MailResult Unsent(CURLcode code, std::string_view url, const std::string& libraryText) {
  const std::string server = HostAndPort(url);
  MailReason reason;
  MailError kind = MailError::Unreachable;
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      reason = Because(QV_TEXT("MailFailure", "the mail server name %1 could not be found"), {UrlHost(url)});
      break;
    case CURLE_COULDNT_CONNECT:
      reason = Because(QV_TEXT("MailFailure", "the mail server %1 did not accept a connection"), {server});
      break;
    case CURLE_USE_SSL_FAILED:
      reason = Because(QV_TEXT("MailFailure",
                               "the mail server %1 does not offer an encrypted connection, and the form is "
                               "not sent without one"),
                       {server});
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
      reason =
          Because(QV_TEXT("MailFailure", "the certificate of the mail server %1 is not trusted"), {server});
      break;
    case CURLE_SSL_CACERT_BADFILE:
      reason = Because(QV_TEXT("MailFailure",
                               "the certificate file named by CAFile in the Mail section could not be read"));
      kind = MailError::NotSetUp;
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      reason =
          Because(QV_TEXT("MailFailure", "the secure connection to the mail server %1 could not be set up"),
                  {server});
      break;
    case CURLE_AUTH_ERROR:
      reason = Because(
          QV_TEXT("MailFailure", "the mail server %1 offers no way of logging in that the program can use"),
          {server});
      kind = MailError::Refused;
      break;
    case CURLE_GOT_NOTHING:
      reason = Because(QV_TEXT("MailFailure", "the mail server %1 closed the connection without an answer"),
                       {server});
      break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      reason =
          Because(QV_TEXT("MailFailure", "the connection to the mail server %1 was broken off"), {server});
      break;
    case CURLE_WEIRD_SERVER_REPLY:
      reason =
          Because(QV_TEXT("MailFailure", "the program at %1 did not answer as a mail server does"), {server});
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_NOT_BUILT_IN:
      reason =
          Because(QV_TEXT("MailFailure", "the mail library libcurl on this system cannot send mail by SMTP"));
      kind = MailError::Failed;
      break;
    case CURLE_OUT_OF_MEMORY:
      reason = Because(QV_TEXT("MailFailure", "the program ran out of memory"));
      kind = MailError::Failed;
      break;
    default:
      reason =
          Because(QV_TEXT("MailFailure", "the form could not be handed to the mail server %1"), {server});
      break;
  }
  return FailWithDetail(kind, std::move(reason), "libcurl: " + libraryText);
}

class SmtpMail : public MailService {
 public:
  // The Mail section is read as the transport is made, within the read of the
  // transport choice, which is made just before the first sign-on: that sign-on
  // takes these values, a later one reads them again.
  explicit SmtpMail(MailContext context) : context_(context) { ReadMailSection(); }
  ~SmtpMail() override {
    EndSession();
    Wipe(password_);
  }

  MailResult SignOn() override {
    // The Mail section's keys from one read of each settings file; the scope ends
    // before a logon prompt, whose window lets other work read and write settings.
    std::optional<ProfileReadsOnce> settings(std::in_place);
    if (!sectionFresh_) ReadMailSection();
    sectionFresh_ = false;
    if (from_.empty()) from_ = SenderAddress(context_.run);
    if (MailResult ready = MailModuleReady(); !ready.ok) return ready;
    const std::optional<Mailbox> sender = ParseMailbox(from_);
    const std::string& security = security_;
    plain_ = security == "none";

    std::string scheme = ToLower(server_.substr(0, server_.find("://")));
    if (server_.empty())
      return Fail(
          MailError::NotSetUp,
          Because(QV_TEXT("MailFailure",
                          "no mail server is set up: the Mail section of the settings file has no Server")));
    if (server_.find("://") == std::string::npos || (scheme != "smtp" && scheme != "smtps"))
      return Fail(
          MailError::NotSetUp,
          Because(QV_TEXT("MailFailure", "the mail server %1 must be given as smtp://host or smtps://host"),
                  {server_}));
    if (!security.empty() && security != "none")
      return Fail(MailError::NotSetUp,
                  Because(QV_TEXT("MailFailure", "the mail security setting %1 is not known (only None is)"),
                          {security}));
    if (!sender)
      return Fail(MailError::NotSetUp,
                  Because(QV_TEXT("MailFailure",
                                  "the sender address %1 (From in the Mail section) is not one mail address"),
                          {from_}));
    envelopeFrom_ = sender->address;
    pinned_.clear();
    if (plain_) {
      // The form (and a password) go out in clear: only to this machine. What counts
      // is where the name leads, not how it reads, and the connection is held to
      // the addresses checked here, so a second lookup cannot lead elsewhere.
      const std::string host = UrlHost(server_);
      std::vector<std::string> addresses = context_.screen.services.hostResolver
                                               ? context_.screen.services.hostResolver(host)
                                               : ResolveHostAddresses(host);
      if (addresses.empty()) return smtp::NameNotFound(host);
      std::string list;
      for (const std::string& address : addresses) {
        if (!IsLoopbackAddress(address)) return smtp::PlainOnlyToThisMachine(host, address);
        list += (list.empty() ? "" : ",") +
                (address.find(':') != std::string::npos ? "[" + address + "]" : address);
      }
      pinned_ = host + ":" + UrlPort(server_) + ":" + list;
    }

    settings.reset();
    Wipe(password_);
    Services::MailLogon& kept = context_.screen.services.mailLogon;
    if (!user_.empty() && !kept.password.empty() && kept.server == server_ && kept.user == user_) {
      password_ = kept.password;
    } else if (!user_.empty()) {
      if (!context_.screen.services.ui) return smtp::LogonCancelled();
      std::string answer;
      if (!context_.screen.services.ui->AskPassword(
              Filled(Translated("Logon", "Password for %1 at %2:"), {user_, server_}), answer)) {
        Wipe(answer);
        return smtp::LogonCancelled();
      }
      password_ = std::move(answer);
    }

    std::string why;
    lib_ = LoadCurlLibrary(why);
    if (!lib_) return smtp::CurlMissing(why);
    // One deadline for the sign-on and the message after it, counted once the user
    // has answered the logon prompt: Timeout= is the longest a send takes, however
    // its time is shared out among connecting, signing on and the message.
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_);
    deadlineFromSignOn_ = true;
    // The server is reached and the login checked by the first message's own
    // transfer, which saves a round trip of its own; what fails there before the
    // message is offered is told as a failed sign-on (MailResult::beforeMessage).
    EndSession();
    signedOn_ = false;
    if (!user_.empty()) kept = {server_, user_, password_};
    return Ok();
  }

  MailResult Send(const OutgoingMessage& message) override {
    std::optional<std::string> address;
    {
      // The alias book from one read of each settings file; the conversation after
      // it lets window events run, which may write settings.
      const ProfileReadsOnce settings;
      address = ResolveAlias(context_.run, message.recipientName);
    }
    if (!address) return UnknownRecipient();
    if (MailResult ready = MailModuleReady(); !ready.ok) return ready;
    BuiltMessage built = BuildMailMessage(message, *address, from_, NowOf(context_.screen.services));
    return SendBuilt(built.text, *address);
  }

  MailResult SendBuilt(const std::string& text, const std::string& address) override {
    if (!IsMailAddress(address)) return UnknownRecipient();
    if (!lib_) return Unprepared();
    // The first message shares the sign-on's deadline; each one after it has its own.
    if (!deadlineFromSignOn_) deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_);
    deadlineFromSignOn_ = false;
    MailResult sent = Talk([&](const CancelToken& cancel) {
      if (!session_) {  // the first message, or the signed-on connection was closed
        session_ = lib_->easy_init();
        multi_ = lib_->multi_init();
      }
      MailResult result;
      {
        Transfer transfer(*this);
        std::string mailFrom = "<" + envelopeFrom_ + ">";
        lib_->easy_setopt(transfer.curl, CURLOPT_MAIL_FROM, mailFrom.c_str());
        transfer.recipients = lib_->slist_append(nullptr, ("<" + address + ">").c_str());
        lib_->easy_setopt(transfer.curl, CURLOPT_MAIL_RCPT, transfer.recipients);
        Upload upload{text};
        lib_->easy_setopt(transfer.curl, CURLOPT_UPLOAD, 1L);
        lib_->easy_setopt(transfer.curl, CURLOPT_READFUNCTION, &ReadUpload);
        lib_->easy_setopt(transfer.curl, CURLOPT_READDATA, &upload);
        lib_->easy_setopt(transfer.curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
        transfer.upload = &upload;
        result = transfer.Run(cancel);
      }
      // A connection that failed is not used again; the next message opens its own.
      if (!result.ok) EndSession();
      return result;
    });
    if (sent.ok || !sent.beforeMessage) signedOn_ = true;
    // A password that never reached the server, or was refused, is asked for again.
    if (!sent.ok && sent.beforeMessage && !signedOn_) Wipe(context_.screen.services.mailLogon.password);
    return sent;
  }

  MailResult SignOff() override {
    // Says QUIT and closes the connection, which waits on the server's answer.
    if (session_ || multi_)
      (void)Talk([this](const CancelToken&) {
        EndSession();
        return Ok();
      });
    Wipe(password_);
    return Ok();
  }

 private:
  // Runs a part of the conversation as long work, away from the window: it reads
  // and writes this object's own data only, never the program's.
  MailResult Talk(const std::function<MailResult(const CancelToken&)>& work) {
    MailResult result = Stopped();
    RunBlocking(context_.screen, [&](CancelToken& cancel) { result = work(cancel); });
    if (loginRefused_) Wipe(context_.screen.services.mailLogon.password);  // asked for again next time
    loginRefused_ = false;
    return result;
  }

  // The Mail section's keys as a sign-on uses them.
  void ReadMailSection() {
    const ProfileReadsOnce settings;
    server_ = ReadSetting(context_.run, setting::kMailServer);
    // A bare host[:port] means a plain smtp:// URL (STARTTLS still required).
    if (!server_.empty() && server_.find("://") == std::string::npos) server_ = "smtp://" + server_;
    user_ = ReadSetting(context_.run, setting::kMailUser);
    caFile_ = ReadSetting(context_.run, setting::kMailCAFile);
    // Without From= the sender is made of this machine's name, which may ask the
    // resolver: that waits for a sign-on, as a transport made and not used asks nothing.
    from_ = ReadSetting(context_.run, setting::kMailFrom);
    security_ = ToLower(ReadSetting(context_.run, setting::kMailSecurity));
    timeout_ = MailTimeoutSeconds(context_.run);
    sectionFresh_ = true;
  }

  void EndSession() {
    if (lib_) {
      if (session_) lib_->easy_cleanup(session_);
      if (multi_) lib_->multi_cleanup(multi_);  // closes the connection it keeps
    }
    session_ = nullptr;
    multi_ = nullptr;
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
    Reply refusal;                   // the first reply that refused something
    std::string refusedCommand;      // the command it answered
    const Upload* upload = nullptr;  // the message, when the transfer sends one
    bool offered = false;            // MAIL FROM went out: the login, if any, was taken

    // Watches the conversation for the command sent and the reply received; the
    // message itself and what an AUTH line carries are never kept.
    static int Watch(CURL*, curl_infotype type, char* data, size_t size, void* user) {
      auto* self = static_cast<Transfer*>(user);
      if (!self) return 0;  // the session's QUIT, after every transfer has ended
      std::string_view text(data, size);
      if (type == CURLINFO_HEADER_OUT) {
        self->command = ToUpper(text.substr(0, std::min(text.find_first_of(" \r\n"), text.size())));
        if (self->command == "MAIL") self->offered = true;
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

    // The session's sockets are known while they are open, so that Cancel can cut them.
    static int Opened(void* user, curl_socket_t socket, curlsocktype purpose) {
      if (purpose == CURLSOCKTYPE_IPCXN) static_cast<SmtpMail*>(user)->sockets_.push_back(socket);
      return CURL_SOCKOPT_OK;
    }
    static int Closed(void* user, curl_socket_t socket) {
      auto& sockets = static_cast<SmtpMail*>(user)->sockets_;
      sockets.erase(std::remove(sockets.begin(), sockets.end(), socket), sockets.end());
      return ::close(socket);
    }

    explicit Transfer(SmtpMail& mail) : curl(mail.session_), lib(*mail.lib_), owner(mail) {
      if (!curl) return;
      lib.easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, &Transfer::Opened);
      lib.easy_setopt(curl, CURLOPT_SOCKOPTDATA, &owner);
      lib.easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Transfer::Closed);
      lib.easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, &owner);
      lib.easy_setopt(curl, CURLOPT_URL, owner.server_.c_str());
      lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
      lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
      lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      // The whole conversation, connection included, ends by the deadline; Perform
      // holds to it too, since libcurl counts some waits from their own start.
      const long left = owner.MillisecondsLeft();
      lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, left);
      lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
      lib.easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, (left + 999) / 1000);
      lib.easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Transfer::Watch);
      lib.easy_setopt(curl, CURLOPT_DEBUGDATA, this);
      lib.easy_setopt(curl, CURLOPT_VERBOSE, 1L);
      if (!owner.pinned_.empty()) {
        resolve = lib.slist_append(nullptr, owner.pinned_.c_str());
        lib.easy_setopt(curl, CURLOPT_RESOLVE, resolve);
      }
      lib.easy_setopt(curl, CURLOPT_USE_SSL,
                      owner.plain_ ? static_cast<long>(CURLUSESSL_NONE) : static_cast<long>(CURLUSESSL_ALL));
      lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
      lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
      if (!owner.caFile_.empty()) lib.easy_setopt(curl, CURLOPT_CAINFO, owner.caFile_.c_str());
      if (!owner.user_.empty()) {
        lib.easy_setopt(curl, CURLOPT_USERNAME, owner.user_.c_str());
        lib.easy_setopt(curl, CURLOPT_PASSWORD, owner.password_.c_str());
      }
    }
    // Cancel ends a transfer through libcurl's progress callback as well as between
    // the waits of Perform, so that a cancelled transfer also closes its connection.
    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
      const auto* cancel = static_cast<const CancelToken*>(user);
      return cancel && cancel->Cancelled() ? 1 : 0;
    }

    ~Transfer() {
      if (curl) {
        lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 1L);
        lib.easy_setopt(curl, CURLOPT_XFERINFODATA, static_cast<void*>(nullptr));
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

    MailResult Run(const CancelToken& cancel) {
      MailResult result = Converse(cancel);
      result.beforeMessage = !result.ok && !offered;
      return result;
    }

    MailResult Converse(const CancelToken& cancel) {
      if (!curl || !owner.multi_) return Unprepared();
      lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
      lib.easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<CancelToken*>(&cancel));
      lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      const MultiTransferEnd end = RunMultiTransfer(lib, owner.multi_, curl, cancel, owner.deadline_);
      const CURLcode code = end.code;
      const bool stopped = end.stopped;
      if (code == CURLE_OK) return Ok();
      // The end of the message went out and no reply to it came back: the server
      // may have delivered it. A reply that refused it says it did not.
      const bool uncertain = upload && upload->whole && refusal.code == 0;
      auto told = [&](MailResult result) {
        result.possiblyDelivered = uncertain;
        return result;
      };
      if (stopped || code == CURLE_ABORTED_BY_CALLBACK || code == CURLE_OPERATION_TIMEDOUT) {
        // libcurl may keep a connection that was waiting on a reply and say QUIT on
        // it when the session ends, waiting once more: cut it so that nothing waits.
        for (curl_socket_t socket : owner.sockets_) ::shutdown(socket, SHUT_RDWR);
      }
      if (stopped || code == CURLE_ABORTED_BY_CALLBACK) return told(Stopped());
      std::string detail = error[0] ? std::string(error) : lib.easy_strerror(code);
      if (code == CURLE_OPERATION_TIMEDOUT)
        return told(smtp::NoAnswerWithin(UrlHost(owner.server_), owner.timeout_));
      if (code == CURLE_LOGIN_DENIED) {
        Wipe(owner.password_);
        owner.loginRefused_ = true;
        return smtp::LoginRefused(refusal.code >= 400 ? refusal.text : detail);
      }
      if (refusal.code >= 400) {
        const Reply& last = refusal;
        const std::string& command = refusedCommand;
        // Only a reply that says the mailbox does not exist is an unknown
        // recipient; any other refusal (a relay denied, a message taken for
        // spam) is told in the server's own words.
        const std::string enhanced = EnhancedCode(last.text);
        if (command == "RCPT" &&
            (enhanced.rfind("5.1.", 0) == 0 || (enhanced.empty() && (last.code == 550 || last.code == 553))))
          return UnknownRecipient();
        const char* what = command == "RCPT" ? QV_TEXT("MailFailure", "the mail server refused the recipient")
                           : command == "MAIL" ? QV_TEXT("MailFailure", "the mail server refused the sender")
                           : command == "DATA" ? QV_TEXT("MailFailure", "the mail server refused the message")
                                               : kConnectionRefused;
        return Fail(MailError::Refused, Because(what), last.text);
      }
      return told(Unsent(code, owner.server_, detail));
    }
  };

  // What is left of the deadline, at least 1 ms (libcurl takes 0 as "no limit").
  long MillisecondsLeft() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    return std::max<long>(1, static_cast<long>(left.count()));
  }

  MailContext context_;
  const CurlLibrary* lib_ = nullptr;
  CURL* session_ = nullptr;  // the handle whose connection carries sign-on and messages
  CURLM* multi_ = nullptr;   // runs the session's transfers and keeps its connection
  bool loginRefused_ = false;
  bool signedOn_ = false;  // a message of this session got past the login
  std::vector<curl_socket_t>
      sockets_;  // the session's open connections  // set by a transfer; the kept password goes after it
  std::string server_, user_, caFile_, from_, password_;
  std::string envelopeFrom_;   // the sender's bare address, for MAIL FROM
  std::string security_;       // Security=, in lower case
  bool sectionFresh_ = false;  // the Mail section was read for the next sign-on
  std::chrono::steady_clock::time_point deadline_;
  bool deadlineFromSignOn_ = false;  // the next message is still within the sign-on's time
  std::string pinned_;               // host:port:addresses a plain connection is held to
  int timeout_ = 120;
  bool plain_ = false;
};

}  // namespace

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

std::unique_ptr<MailService> MakeSmtpMail(MailContext context) { return std::make_unique<SmtpMail>(context); }

MailResult SmtpFailure(int curlCode, std::string_view url, const std::string& libraryText) {
  return Unsent(static_cast<CURLcode>(curlCode), url, libraryText);
}

namespace smtp {

MailResult NameNotFound(const std::string& host) {
  return Fail(MailError::Unreachable,
              Because(QV_TEXT("MailFailure", "the mail server name %1 could not be found"), {host}));
}

MailResult PlainOnlyToThisMachine(const std::string& host, const std::string& address) {
  return Fail(MailError::NotSetUp,
              Because(QV_TEXT("MailFailure",
                              "a plain connection without encryption is only allowed to a mail "
                              "relay on this machine, and %1 leads to %2"),
                      {host, address}));
}

MailResult LogonCancelled() {
  return Fail(MailError::Cancelled, Because(QV_TEXT("MailFailure", "the logon was cancelled")));
}

MailResult CurlMissing(const std::string& why) {
  return FailWithDetail(MailError::Failed,
                        Because(QV_TEXT("MailFailure", "the mail library libcurl could not be loaded")), why);
}

MailResult NoAnswerWithin(const std::string& host, int seconds) {
  return Fail(MailError::Unreachable,
              WithinSeconds(QV_TEXT("MailFailure", "the mail server %1 did not answer within %2 second"),
                            QV_TEXT("MailFailure", "the mail server %1 did not answer within %2 seconds"),
                            host, seconds));
}

MailResult LoginRefused(const std::string& reply) {
  return Fail(MailError::Refused, Because(QV_TEXT("MailFailure", "the mail server refused the login")),
              reply);
}

MailResult ConnectionRefused(const std::string& reply) {
  return Fail(MailError::Refused, Because(kConnectionRefused), reply);
}

}  // namespace smtp

}  // namespace qv
