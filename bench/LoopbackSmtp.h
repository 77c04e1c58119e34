/*
 * Accepts SMTP sessions on a loopback port the system picks and counts the messages taken, keeping
 * none of them. The constructor binds, listens and starts the thread, which runs Serve; Serve
 * hands each accepted connection to Talk until the client quits or disconnects. Callers take the
 * address from Url() and may read the count while the thread runs. The destructor joins that
 * thread, so an open session has to end before it can return.
 */
#pragma once
// A mail server on loopback that takes every message at once, so that what a
// send costs is the client's own work and its round trips, not the server's.
// One connection at a time, on a thread of its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace bench {

class LoopbackSmtp {
 public:
  LoopbackSmtp() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the address is still 0, so the system picks a free one and getsockname reads it
    // back. If any step fails, port_ stays 0 and no thread starts.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LoopbackSmtp() {
    ::shutdown(listener_, SHUT_RDWR);  // ends the accept
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  int port() const { return port_; }
  std::string Url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
  int messages() const { return messages_; }

 private:
  void Serve() {
    for (;;) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      const int on = 1;
      ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      Talk(client);
      ::close(client);
    }
  }

  // MSG_NOSIGNAL keeps a client that has gone from ending the process with SIGPIPE; Talk notices
  // the loss at its next recv.
  static void Say(int client, std::string_view reply) {
    (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  void Talk(int client) {
    Say(client, "220 loopback ESMTP\r\n");
    std::string pending;
    bool inData = false;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      pending.append(buffer, static_cast<size_t>(n));
      // One recv may bring several commands or part of one: from "NOOP\r\nQU" the NOOP is answered
      // and "QU" waits in pending for the rest.
      for (;;) {
        if (inData) {
          const size_t end = pending.find("\r\n.\r\n");
          if (end == std::string::npos) break;
          pending.erase(0, end + 5);
          inData = false;
          // Counted before the reply, so a client that has its 250 already finds the message in
          // messages().
          ++messages_;
          Say(client, "250 2.0.0 taken\r\n");
          continue;
        }
        const size_t end = pending.find("\r\n");
        if (end == std::string::npos) break;
        const std::string verb = pending.substr(0, 4);
        pending.erase(0, end + 2);
        if (verb == "EHLO" || verb == "HELO") {
          Say(client, "250-loopback\r\n250 8BITMIME\r\n");
        } else if (verb == "DATA") {
          inData = true;
          Say(client, "354 go ahead\r\n");
        } else if (verb == "QUIT") {
          Say(client, "221 bye\r\n");
          return;
        } else {
          Say(client, "250 OK\r\n");  // MAIL, RCPT, NOOP, RSET
        }
      }
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<int> messages_ = 0;
  std::thread thread_;
};

}  // namespace bench
