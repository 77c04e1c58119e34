// Files attached on a FILES page outlive their originals and a SIGKILL: the
// program is killed right after a file is added with Add... and an image pasted
// with Ctrl+V, the next start recovers the page, a send that fails keeps the form
// in the Outbox, and Send Outbox then delivers both files to an SMTP server with
// the sums they had when attached.
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "events/Events.h"
#include "output/mail/MailService.h"
#include "platform/Sha256.h"
#include "qt/desktop/OwnProcess.h"
#include "store/Attachments.h"
#include "support/FakeUi.h"
#include "output/SmtpServer.h"

namespace qv::test {
namespace {

const char* const kReceiptsForm =
    "[Script]\r\n"
    "FormTitle=Expense Claim\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=2\r\n"
    "Alias=desk@example.com\r\n"
    "DataPart=json\r\n"
    "I1=Welcome.\r\n"
    "I2=Attach your receipts.\r\n"
    "F2FIELD=FILES, Receipts\r\n"
    "F2LABELS=*Receipts\r\n";

std::string MailSection(const std::string& server) {
  return "[Mail]\r\nTransport=SMTP\r\nServer=" + server + "\r\nSecurity=None\r\nFrom=forms@example.com\r\n";
}

class AttachedAfterKill : public OwnProcess {
 protected:
  TempFolder elsewhere, parts;
};

TEST_F(AttachedAfterKill, TwoFilesOneOfThemPastedArriveWithTheirSumsAfterRecoveryAndSendOutbox) {
  namespace fs = std::filesystem;
  // Nothing listens on port 1: the first send fails and the form waits in the Outbox.
  ASSERT_NO_FATAL_FAILURE(CopyProgram(std::string(kReceiptsForm) + MailSection("smtp://127.0.0.1:1")));
  std::string scanBytes = "%PDF-1.4\n";
  for (int i = 0; i < 3000; ++i) scanBytes += static_cast<char>(i * 7 % 256);
  const std::string scan = elsewhere.Write("scan.pdf", scanBytes);
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).fillRect(5, 5, 20, 10, Qt::darkCyan);
  QGuiApplication::clipboard()->setImage(picture);

  ASSERT_NO_FATAL_FAILURE(StartAndActivate("Expense Claim"));
  // Enter: page 2, the keyboard on the list. Alt+A: Add..., the path typed.
  Xdotool({"key", "--delay", "100", "Return"});
  Settle(500);
  Xdotool({"key", "alt+a"});
  Settle(1500);
  Xdotool({"type", "--delay", "10", QString::fromStdString(scan)});
  Xdotool({"key", "Return"});
  Settle(1000);
  Xdotool({"key", "ctrl+v"});
  Settle(2000);
  fs::remove(scan);  // gone before the crash: the form holds its own copy
  ASSERT_NO_FATAL_FAILURE(Kill());

  // The next start recovers the page with both files.
  StartAgain();
  ASSERT_EQ(ui.questions.size(), 1u) << "nothing offered back";
  ASSERT_EQ(next.currentPage, 2);
  const std::vector<AttachedFile> attached = next.mainWindow[MainControl::FileList].files;
  ASSERT_EQ(attached.size(), 2u) << "the list came back with " << attached.size() << " files";
  EXPECT_EQ(attached[0], (AttachedFile{"scan.pdf", scanBytes.size(), Sha256Hex(scanBytes)}));
  EXPECT_EQ(attached[1].name, "pasted-image.png");

  // Submit fails on the closed port and keeps the form; Send Outbox delivers it.
  OnMainClick(next, MainControl::NextButton);
  ASSERT_FALSE(ui.messages.empty());
  SmtpServer server;
  ASSERT_TRUE(server.running()) << server.error();
  folder.Write("QUORVANE.INI",
               std::string(kReceiptsForm) + MailSection("smtp://127.0.0.1:" + std::to_string(server.port())));
  OnMainClick(next, MainControl::SendOutboxMenu);
  const std::vector<DeliveredMessage> delivered = server.Delivered();
  ASSERT_EQ(delivered.size(), 1u) << (ui.messages.empty() ? "" : ui.messages.back());

  const std::string eml = parts.Write("form.eml", delivered[0].raw);
  const CommandResult read =
      RunCommand({"python3", QUORVANE_SOURCE_DIR "/tests/output/attachment_parts.py", eml, parts.path()});
  ASSERT_EQ(read.exitCode, 0) << read.output;
  EXPECT_EQ(read.output,
            "Defects: 0\n"
            "File: scan.pdf " +
                attached[0].sha256 +
                "\n"
                "File: pasted-image.png " +
                attached[1].sha256 +
                "\n"
                "Listed: scan.pdf " +
                std::to_string(attached[0].size) + " " + attached[0].sha256 +
                "\n"
                "Listed: pasted-image.png " +
                std::to_string(attached[1].size) + " " + attached[1].sha256 + "\n");
  // The data part that lists them is what the published schema says.
  const CommandResult data = RunCommand({"python3", QUORVANE_SOURCE_DIR "/tests/output/data_part.py",
                                         "message", eml, QUORVANE_SOURCE_DIR "/docs/form-data.schema.json"});
  EXPECT_NE(data.output.find("\nSchema: ok\n"), std::string::npos) << data.output;
  // The pasted part is the picture that was on the clipboard.
  QImage arrived;
  ASSERT_TRUE(arrived.load(QString::fromStdString(parts.File("2")), "PNG"));
  EXPECT_EQ(arrived.convertToFormat(QImage::Format_RGB32), picture);
}

}  // namespace
}  // namespace qv::test
