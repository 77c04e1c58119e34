/*
 * Tries the mail connection a set-up describes and turns the result into words for the Preferences
 * page. The transport decides the path: SMTP holds a real conversation with the server, sendmail's
 * service is signed on and off, and the Outbox needs no connection. For SMTP, every setting and
 * the password are gathered first, then the transfer runs through RunBlocking, and only afterwards
 * are its result code and the server's recorded replies turned into an answer. The run's kept
 * logon is shared state: an accepted login stores it, and a refused one wipes the matching
 * password.
 */
#include "output/mail/ConnectionTest.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "model/RunSetup.h"
#include "output/FailureText.h"
#include "output/mail/Curl.h"
#include "output/mail/MailMessage.h"
#include "output/mail/MultiTransfer.h"
#include "output/mail/SendmailTransport.h"
#include "output/mail/SmtpTransport.h"
#include "output/mail/TransportShared.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "shell/MailPrefs.h"
#include "shell/Progress.h"
#include "store/Settings.h"

namespace qv {

using namespace transports;

namespace {

// A failure as the page tells it, as a send tells it (FailureText.h).
std::string FailureWords(const MailResult& result) {
  return Filled(Translated("Message", "The connection test failed due to %1."), {Described(result)});
}

// An IPv6 address has colons of its own, so it is bracketed to keep the port apart: "::1" and "25"
// give "[::1]:25", while "localhost" and "25" give "localhost:25".
std::string HostAndPort(const std::string& host, const std::string& port) {
  return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
}

// What the server said during the test, gathered on the worker thread. Only the
// server's replies are looked at: what the program sends (the login among it) is
// never kept.
struct Conversation {
  // Empty between replies, which is how Watch knows that the next line starts a new one.
  std::string lines;     // the reply being read, its lines joined
  std::string greeting;  // the first whole reply
  std::string refusal;   // the first reply of 400 or more
  // libcurl's debug callback, called for traffic in both directions; anything but incoming header
  // lines is dropped at once. It returns 0 throughout, as libcurl requires.
  static int Watch(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* self = static_cast<Conversation*>(user);
    if (!self || type != CURLINFO_HEADER_IN) return 0;
    std::string line = TrimSpace(OneLineHeaderValue(std::string_view(data, size)));
    if (line.size() < 3) return 0;
    // SMTP marks each line of a reply but the last with a hyphen after the code.
    // "220-mx.example.org" followed by "220 ready" is joined as "220 mx.example.org ready".
    const bool more = line.size() > 3 && line[3] == '-';
    if (self->lines.empty())
      self->lines = more ? line.substr(0, 3) + " " + line.substr(4) : line;
    else if (line.size() > 4)
      self->lines += " " + line.substr(4);
    if (more) return 0;
    if (self->greeting.empty()) self->greeting = self->lines;
    // Comparing the first digit is enough: 4xx and 5xx replies are the refusals. Only the first is
    // kept, as later ones may merely follow from it.
    if (self->refusal.empty() && self->lines[0] >= '4') self->refusal = self->lines;
    self->lines.clear();
    return 0;
  }
};

// The full byte count must be returned: libcurl takes any other number as a failed write and ends
// the transfer with an error.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// A result other than 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
// TestSmtp reports as a cancelled test.
int LookAtCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* cancel = static_cast<const CancelToken*>(user);
  return cancel && cancel->Cancelled() ? 1 : 0;
}

// One SMTP test, its settings fixed before it starts; Run works on nothing else.
struct SmtpTest {
  const CurlLibrary& lib;
  // pinned stays empty unless the connection is plain; it then holds the host, port and checked
  // addresses in the form CURLOPT_RESOLVE takes.
  std::string url, host, port, user, password, caFile, pinned;
  bool plain = false;
  int timeout = 120;
  Conversation said;
  // libcurl writes into this buffer during the transfer, so it must outlive the handle. It starts
  // empty, which lets TestSmtp fall back on the general text for the code.
  char error[CURL_ERROR_SIZE] = {};
  bool stopped = false;

  // Sets up one transfer, runs it and frees what it made before returning. The replies, the error
  // text and the stopped flag are left in the members for the caller.
  CURLcode Run(const CancelToken& cancel) {
    CURL* curl = lib.easy_init();
    CURLM* multi = lib.multi_init();
    // Either handle may be missing, so only the one that was made is freed.
    if (!curl || !multi) {
      if (curl) lib.easy_cleanup(curl);
      if (multi) lib.multi_cleanup(multi);
      return CURLE_FAILED_INIT;
    }
    const long ms = static_cast<long>(timeout) * 1000;
    curl_slist* resolve = pinned.empty() ? nullptr : lib.slist_append(nullptr, pinned.c_str());
    lib.easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe off the main
    // thread.
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
    lib.easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeout));
    lib.easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Conversation::Watch);
    lib.easy_setopt(curl, CURLOPT_DEBUGDATA, &said);
    // Without this libcurl never calls the debug function, and neither greeting nor refusal would
    // be recorded.
    lib.easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    // Makes libcurl connect to the addresses LoopbackOnly checked; a second look-up of the name
    // could give others.
    if (resolve) lib.easy_setopt(curl, CURLOPT_RESOLVE, resolve);
    // CURLUSESSL_ALL fails the transfer when encryption cannot be had, so the login is not sent in
    // the clear.
    lib.easy_setopt(curl, CURLOPT_USE_SSL,
                    plain ? static_cast<long>(CURLUSESSL_NONE) : static_cast<long>(CURLUSESSL_ALL));
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) lib.easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    if (!user.empty()) {
      lib.easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
      lib.easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
    }
    // NOOP after the greeting, the encryption and the login: the server is asked
    // nothing about mail, and the connection is closed with QUIT.
    lib.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "NOOP");
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Discard);
    lib.easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &LookAtCancel);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<CancelToken*>(&cancel));
    // The progress callback, and with it the look at Cancel, runs only when this is 0.
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const MultiTransferEnd end = RunMultiTransfer(
        lib, multi, curl, cancel, std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
    stopped = end.stopped;
    // Cleaning up can still exchange the closing QUIT with the server. With the pointers cleared,
    // Watch and LookAtCancel do nothing then, and the record stays as the test left it.
    lib.easy_setopt(curl, CURLOPT_DEBUGDATA, static_cast<void*>(nullptr));
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, static_cast<void*>(nullptr));
    lib.easy_cleanup(curl);
    lib.multi_cleanup(multi);
    // libcurl does not copy the list, so it is freed only after the handle that uses it.
    lib.slist_free_all(resolve);
    return end.code;
  }
};

// The host's addresses, all of them on this machine, as libcurl's pinning list;
// the words that refuse it otherwise.
std::optional<std::string> LoopbackOnly(MailContext context, const std::string& host, const std::string& port,
                                        MailResult& refusal) {
  const std::vector<std::string> addresses = context.screen.services.hostResolver
                                                 ? context.screen.services.hostResolver(host)
                                                 : ResolveHostAddresses(host);
  if (addresses.empty()) {
    refusal = smtp::NameNotFound(host);
    return std::nullopt;
  }
  std::string list;
  for (const std::string& address : addresses) {
    // One address elsewhere refuses the whole host, since libcurl might connect to any in the
    // list.
    if (!IsLoopbackAddress(address)) {
      refusal = smtp::PlainOnlyToThisMachine(host, address);
      return std::nullopt;
    }
    list +=
        (list.empty() ? "" : ",") + (address.find(':') != std::string::npos ? "[" + address + "]" : address);
  }
  return host + ":" + port + ":" + list;
}

// Checks that need no connection come first, so an empty host, a missing library or a refused
// plain connection is reported before a password is asked for.
ConnectionOutcome TestSmtp(MailContext context, const MailSetup& setup) {
  auto failed = [](const MailResult& result) { return ConnectionOutcome{false, FailureWords(result)}; };
  if (setup.host.empty())
    return failed(
        Fail(MailError::NotSetUp,
             Because(QV_TEXT("MailFailure", "no mail server is given: the Server field is empty"))));
  const std::string port = setup.port.empty() ? DefaultPort(setup.security) : setup.port;
  std::string why;
  const CurlLibrary* lib = LoadCurlLibrary(why);
  if (!lib) return failed(smtp::CurlMissing(why));
  SmtpTest test{*lib};
  test.url = JoinServer(setup.host, setup.port, setup.security);
  test.host = setup.host;
  test.port = port;
  test.user = setup.user;
  test.caFile = ReadSetting(context.run, setting::kMailCAFile);
  test.plain = setup.security == MailSecurity::None;
  test.timeout = setup.timeoutSeconds;
  if (test.plain) {
    MailResult refusal;
    std::optional<std::string> pinned = LoopbackOnly(context, setup.host, port, refusal);
    if (!pinned) return failed(refusal);
    test.pinned = *pinned;
  }

  // The password as a send asks for it: kept for the run once given, never written.
  Services::MailLogon& kept = context.screen.services.mailLogon;
  const std::string server = JoinServer(setup.host, setup.port, setup.security);
  if (!test.user.empty()) {
    // A kept password is used only when both server and user match, so it is never offered to
    // another server or for another login.
    if (!kept.password.empty() && kept.server == server && kept.user == test.user) {
      test.password = kept.password;
    } else {
      std::string answer;
      // Having no user interface to ask counts the same as the user declining.
      if (!context.screen.services.ui ||
          !context.screen.services.ui->AskPassword(
              Filled(Translated("Logon", "Password for %1 at %2:"), {test.user, server}), answer)) {
        Wipe(answer);
        return failed(smtp::LogonCancelled());
      }
      test.password = std::move(answer);
    }
  }

  CURLcode code = CURLE_OK;
  ShowProgress(context.screen, ProgressCommand::Start);
  ShowStatus(context.screen, Translated("Status", "Testing the mail connection..."));
  const bool finished = RunBlocking(context.screen, [&](CancelToken& cancel) { code = test.Run(cancel); });
  ShowProgress(context.screen, ProgressCommand::Stop);
  ClearStatus(context.screen);
  const std::string where = HostAndPort(setup.host, port);
  ConnectionOutcome outcome;
  // Cancelling is tested first: code starts as CURLE_OK, so work that did not finish could
  // otherwise pass for a success.
  if (!finished || test.stopped || code == CURLE_ABORTED_BY_CALLBACK) {
    outcome.words = Translated("Message", "The connection test was cancelled.");
  } else if (code == CURLE_OK) {
    outcome.ok = true;
    outcome.words = test.user.empty()
                        ? Filled(Translated("Message", "The mail server %1 answered: %2. Nothing was sent."),
                                 {where, WithoutFinalStop(test.said.greeting)})
                        : Filled(Translated("Message",
                                            "The mail server %1 answered: %2. The login as %3 was accepted. "
                                            "Nothing was sent."),
                                 {where, WithoutFinalStop(test.said.greeting), test.user});
    // Kept only now that the server has accepted it, so a mistyped password is not reused by a
    // later send.
    if (!test.user.empty()) kept = {server, test.user, test.password};
  } else if (code == CURLE_LOGIN_DENIED) {
    if (kept.server == server && kept.user == test.user) Wipe(kept.password);  // asked for again next time
    outcome =
        failed(smtp::LoginRefused(test.said.refusal.empty() ? std::string(test.error) : test.said.refusal));
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    outcome = failed(smtp::NoAnswerWithin(setup.host, test.timeout));
  } else if (!test.said.refusal.empty()) {
    // Comes after the login and timeout cases, which have clearer words of their own. A server
    // that greets with a 554 reply, for example, is quoted here.
    outcome = failed(smtp::ConnectionRefused(test.said.refusal));
  } else {
    outcome =
        failed(SmtpFailure(code, "smtp://" + where, test.error[0] ? test.error : lib->easy_strerror(code)));
  }
  // The earlier returns all come before test.password is filled, so this one wipe covers each path
  // that holds it.
  Wipe(test.password);
  return outcome;
}

}  // namespace

ConnectionOutcome TestMailConnection(MailContext context, const MailSetup& setup) {
  switch (setup.transport) {
    case MailTransport::Smtp:
      return TestSmtp(context, setup);
    case MailTransport::Sendmail: {
      const std::string path = InProgramFolder(context.run, ReadSetting(context.run, setting::kMailSendmail));
      std::unique_ptr<MailService> sendmail = MakeSendmailMail(context, path);
      // Signing on is the whole test here. SignOff follows whatever the result, and only the
      // result of SignOn decides the answer.
      MailResult on = sendmail->SignOn();
      (void)sendmail->SignOff();
      if (!on.ok) return {false, FailureWords(on)};
      return {true, Filled(Translated("Message",
                                      "The mail program %1 is there and can be started. Nothing was sent."),
                           {path})};
    }
    case MailTransport::Outbox:
      break;
  }
  // Counts as a success, since keeping forms in a folder leaves nothing that could fail to
  // connect.
  return {true,
          Translated("Message", "Forms are kept in the Outbox folder; there is no connection to test.")};
}

void TestConnectionOnPage(MailContext context) {
  WindowModels& windows = context.screen.windows;
  // Nothing is tested unless the page yields a set-up; the test uses those values rather than the
  // stored transport settings.
  const std::optional<MailSetup> setup = CheckedMailPage(windows);
  if (!setup) return;
  ConnectionOutcome outcome = TestMailConnection(context, *setup);
  ShowConnectionAnswer(windows, std::move(outcome.words));
}

}  // namespace qv
