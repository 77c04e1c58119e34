// Submit through the Outbox transport: sign on, one message of a composed form
// kept as an .eml file, sign off; against its floor: a file of the same bytes
// written with fsync and rename.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Floors.h"
#include "model/Program.h"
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

}  // namespace
