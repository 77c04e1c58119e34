// Submit through the Outbox transport: sign on, one message of a composed form
// kept as an .eml file, sign off; against its floor: a file of the same bytes
// written with fsync and rename. And through the SMTP transport to a server on
// loopback, against a bare libcurl send of the same message on a connection of
// its own, as each Submit makes one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "Floors.h"
#include "LoopbackSmtp.h"
#include "model/Program.h"
#include "output/mail/Curl.h"
#include "output/mail/MailMessage.h"
#include "output/mail/Transports.h"

namespace {

struct Outbox {
  bench::TempFolder folder;
  qv::Program program;
  qv::OutgoingMessage message;
  Outbox() {
    bench::WriteText(folder.File("QUORVANE.INI"),
                     "[Mail]\r\nFrom=ann@example.org\r\n[Addressbook]\r\nDesk=desk@example.org\r\n");
    program.programFolder = folder.path.string();
    message.recipientName = "Desk";
    message.subject = "Service Request";
    // A composed form of forty pages: a section line and six items each.
    for (int p = 1; p <= 40; ++p) {
      message.body += "\n\r \n\r[ ORDER DETAILS " + std::to_string(p) + " ]";
      for (int i = 1; i <= 6; ++i)
        message.body += "\n\rField " + std::to_string(i) + ": value on page " + std::to_string(p);
    }
  }
  std::string Folder() const { return folder.File("Outbox"); }
};

void BM_OutboxSubmit(benchmark::State& state) {
  Outbox box;
  for (auto _ : state) {
    std::unique_ptr<qv::MailService> mail = qv::MakeOutboxMail({box.program, box.program}, box.Folder());
    if (!mail->SignOn().ok || !mail->Send(box.message).ok || !mail->SignOff().ok)
      state.SkipWithError("the outbox refused the message");
  }
}
BENCHMARK(BM_OutboxSubmit)->Unit(benchmark::kMicrosecond)->Apply(bench::OnTheWallClock);

void BM_OutboxSubmitFloor(benchmark::State& state) {
  Outbox box;
  // The bytes one message takes, as the transport wrote them.
  std::unique_ptr<qv::MailService> mail = qv::MakeOutboxMail({box.program, box.program}, box.Folder());
  // A message not kept is caught below: the floor then has no bytes to write.
  (void)mail->SignOn();
  (void)mail->Send(box.message);
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(box.Folder()))
    text = bench::ReadAll(entry.path());
  if (text.empty()) state.SkipWithError("no message was kept");
  const std::string file = box.folder.File("Outbox/floor.eml");
  for (auto _ : state)
    if (!bench::WriteSyncRename(file, text)) state.SkipWithError("cannot write the message");
}
BENCHMARK(BM_OutboxSubmitFloor)->Unit(benchmark::kMicrosecond)->Apply(bench::OnTheWallClock);

struct Smtp : Outbox {
  bench::LoopbackSmtp server;
  Smtp() {
    bench::WriteText(folder.File("QUORVANE.INI"), "[Mail]\r\nTransport=SMTP\r\nServer=" + server.Url() +
                                                      "\r\nSecurity=None\r\nFrom=ann@example.org\r\n"
                                                      "[Addressbook]\r\nDesk=desk@example.org\r\n");
  }
};

void BM_SmtpSubmit(benchmark::State& state) {
  Smtp smtp;
  for (auto _ : state) {
    std::unique_ptr<qv::MailService> mail = qv::MakeMailService({smtp.program, smtp.program});
    if (!mail->SignOn().ok || !mail->Send(smtp.message).ok || !mail->SignOff().ok)
      state.SkipWithError("the mail server did not take the message");
  }
}
BENCHMARK(BM_SmtpSubmit)->Unit(benchmark::kMicrosecond)->Apply(bench::OnTheWallClock);

// The message alone, as each SMTP send builds it: what of the send is the
// program's own work before the first byte goes out.
void BM_SmtpMessageBuild(benchmark::State& state) {
  Outbox box;
  for (auto _ : state)
    benchmark::DoNotOptimize(qv::BuildMailMessage(box.message, "desk@example.org", "ann@example.org",
                                                  std::chrono::system_clock::now()));
}
BENCHMARK(BM_SmtpMessageBuild)->Unit(benchmark::kMicrosecond)->Apply(bench::OnTheWallClock);

struct Reading {
  std::string_view text;
  size_t offset = 0;
};
size_t ReadMessage(char* buffer, size_t size, size_t count, void* user) {
  auto* reading = static_cast<Reading*>(user);
  const size_t n = std::min(size * count, reading->text.size() - reading->offset);
  std::memcpy(buffer, reading->text.data() + reading->offset, n);
  reading->offset += n;
  return n;
}

void BM_SmtpSubmitFloor(benchmark::State& state) {
  Smtp smtp;
  std::string why;
  const qv::CurlLibrary* curl = qv::LoadCurlLibrary(why);
  if (!curl) {
    state.SkipWithError(why.c_str());
    return;
  }
  const std::string text = qv::BuildMailMessage(smtp.message, "desk@example.org", "ann@example.org",
                                                std::chrono::system_clock::now())
                               .text;
  const std::string url = smtp.server.Url();
  for (auto _ : state) {
    CURL* handle = curl->easy_init();
    curl_slist* to = curl->slist_append(nullptr, "<desk@example.org>");
    Reading reading{text};
    curl->easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl->easy_setopt(handle, CURLOPT_MAIL_FROM, "<ann@example.org>");
    curl->easy_setopt(handle, CURLOPT_MAIL_RCPT, to);
    curl->easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl->easy_setopt(handle, CURLOPT_READFUNCTION, &ReadMessage);
    curl->easy_setopt(handle, CURLOPT_READDATA, &reading);
    curl->easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
    if (curl->easy_perform(handle) != CURLE_OK) state.SkipWithError("the bare send failed");
    curl->easy_cleanup(handle);  // says QUIT, as the program's sign-off does
    curl->slist_free_all(to);
  }
}
BENCHMARK(BM_SmtpSubmitFloor)->Unit(benchmark::kMicrosecond)->Apply(bench::OnTheWallClock);

}  // namespace
