#include "output/mail/SendmailTransport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <thread>

#include "output/mail/TransportShared.h"
#include "output/mail/MailModuleLoader.h"
#include "output/mail/Transports.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "model/RunSetup.h"
#include "shell/Progress.h"

extern char** environ;

namespace qv {

using namespace transports;

namespace {

MailReason NotStarted() {
  return Because(QV_TEXT("MailFailure", "the sendmail program could not be started"));
}

class SendmailMail : public MailService {
 public:
  SendmailMail(MailContext context, std::string path) : context_(context), path_(std::move(path)) {}

  MailResult SignOn() override {
    // The path goes with the system's words, where its letters keep their case.
    if (::access(path_.c_str(), X_OK) != 0)
      return FailWithDetail(MailError::NotSetUp, NotStarted(), path_ + ": " + ErrorText(errno));
    return Ok();
  }

  MailResult Send(const OutgoingMessage& message) override {
    std::optional<std::string> address = ResolveAlias(context_.run, message.recipientName);
    if (!address) return UnknownRecipient();
    if (MailResult ready = MailModuleReady(); !ready.ok) return ready;
    BuiltMessage built =
        BuildMailMessage(message, *address, SenderAddress(context_.run), NowOf(context_.screen.services));
    return SendBuilt(built.text, *address);
  }

  // The program reads the recipients from the message's own headers (-t).
  MailResult SendBuilt(const std::string& text, const std::string&) override {
    // A local mail program takes its input with plain line feeds.
    std::string input;
    input.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) input += text[i];
    // The program runs as long work, away from the window, on plain data alone.
    const int timeout = MailTimeoutSeconds(context_.run);
    MailResult result = Stopped();
    RunBlocking(context_.screen, [&](CancelToken& cancel) { result = Run(input, timeout, cancel); });
    return result;
  }

  MailResult SignOff() override { return Ok(); }

 private:
  MailResult Run(const std::string& input, int timeout, const CancelToken& cancel) {
    int in[2], out[2];
    // A socket for the input lets a write to a program that quit fail with EPIPE
    // instead of raising SIGPIPE in the whole program.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0)
      return FailWithDetail(MailError::Failed, NotStarted(), ErrorText(errno));
    if (::pipe2(out, O_CLOEXEC) != 0) {
      int e = errno;
      ::close(in[0]);
      ::close(in[1]);
      return FailWithDetail(MailError::Failed, NotStarted(), ErrorText(e));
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
      return FailWithDetail(MailError::Failed, NotStarted(), path_ + ": " + ErrorText(spawned));
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
    auto late = [&] { return std::chrono::steady_clock::now() >= deadline; };
    std::string output;
    size_t written = 0;
    bool inputOpen = true, outputOpen = true, exited = false, timedOut = false, stopped = false;
    int writeError = 0, status = 0;
    // Feeds the message and drains what the program says at the same time, so
    // neither side can wait forever on a full pipe.
    while (inputOpen || outputOpen) {
      if (late()) {
        timedOut = true;
        break;
      }
      // A program that has ended has delivered or refused: that is what is told.
      if (cancel.Cancelled() && !exited) {
        stopped = true;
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
        ssize_t n =
            ::send(in[0], input.data() + written, input.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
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
    while (!exited && !timedOut && !stopped) {
      pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid || (done < 0 && errno != EINTR)) {
        exited = true;
      } else if (late()) {
        timedOut = true;
      } else if (cancel.Cancelled()) {
        stopped = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    if (timedOut || stopped) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (stopped) return Stopped();
      return Fail(
          MailError::Failed,
          WithinSeconds(QV_TEXT("MailFailure", "the sendmail program %1 did not finish within %2 second"),
                        QV_TEXT("MailFailure", "the sendmail program %1 did not finish within %2 seconds"),
                        path_, timeout));
    }

    // What the program said first is its own reason, told as it wrote it.
    const std::string firstLine = TrimSpace(output.substr(0, output.find('\n')));
    if (WIFSIGNALED(status)) {
      const char* signal = ::strsignal(WTERMSIG(status));
      return FailWithDetail(MailError::Failed,
                            Because(QV_TEXT("MailFailure", "the sendmail program was ended by signal %1"),
                                    {std::to_string(WTERMSIG(status))}),
                            signal ? signal : "");
    }
    int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (exitCode == 67) return UnknownRecipient();  // EX_NOUSER
    if (exitCode != 0)
      return Fail(MailError::Failed,
                  Because(QV_TEXT("MailFailure", "the sendmail program ended with status %1"),
                          {std::to_string(exitCode)}),
                  firstLine);
    if (written != input.size())
      return FailWithDetail(
          MailError::Failed,
          Because(QV_TEXT("MailFailure", "the sendmail program did not take the whole message")),
          ErrorText(writeError));
    return Ok();
  }

  MailContext context_;
  std::string path_;
};

}  // namespace

std::unique_ptr<MailService> MakeSendmailMail(MailContext context, std::string programPath) {
  return std::make_unique<SendmailMail>(context, std::move(programPath));
}

}  // namespace qv
