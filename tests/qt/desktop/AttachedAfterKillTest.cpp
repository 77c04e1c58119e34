// Files attached on a FILES page outlive their originals and a SIGKILL: the
// program is killed right after a file is added with Add... and an image pasted
// with Ctrl+V, the next start recovers the page, a send that fails keeps the form
// in the Outbox, and Send Outbox then delivers both files to an SMTP server with
// the sums they had when attached.
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <filesystem>

#include "lifecycle/Lifecycle.h"
#include "output/mail/MailService.h"
#include "platform/Sha256.h"
#include "qt/desktop/DesktopTest.h"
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

class AttachedAfterKill : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gDesktopFailure.empty()) << gDesktopFailure; }

  // xdotool, with this process's events running meanwhile: the program may ask it
  // for the clipboard while the keys go in.
  void Xdotool(const QStringList& arguments, std::string* output = nullptr) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(xdotool.waitForStarted(5000)) << "xdotool did not start";
    for (int waited = 0; xdotool.state() != QProcess::NotRunning && waited < 30000; waited += 20) Settle(20);
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    if (output) *output = xdotool.readAllStandardOutput().trimmed().toStdString();
  }

  TempFolder folder, elsewhere, parts;
};

TEST_F(AttachedAfterKill, TwoFilesOneOfThemPastedArriveWithTheirSumsAfterRecoveryAndSendOutbox) {
  namespace fs = std::filesystem;
  // Nothing listens on port 1: the first send fails and the form waits in the Outbox.
  folder.Write("QUORVANE.INI", std::string(kReceiptsForm) + MailSection("smtp://127.0.0.1:1"));
  for (const char* picture : {"page.png", "title.png"})
    fs::copy_file(fs::path(QUORVANE_SOURCE_DIR "/examples") / picture, folder.File(picture));
  for (const fs::path& built :
       {fs::path(QUORVANE_PROGRAM), fs::path(QUORVANE_PROGRAM).parent_path() / "libquorvane_window.so"}) {
    const std::string copy = folder.File(built.filename().string());
    std::error_code linked;
    fs::create_hard_link(built, copy, linked);
    if (linked) fs::copy_file(built, copy);
  }
  std::string scanBytes = "%PDF-1.4\n";
  for (int i = 0; i < 3000; ++i) scanBytes += static_cast<char>(i * 7 % 256);
  const std::string scan = elsewhere.Write("scan.pdf", scanBytes);
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter(&picture).fillRect(5, 5, 20, 10, Qt::darkCyan);
  QGuiApplication::clipboard()->setImage(picture);

  QProcess run;
  run.start(QString::fromStdString(folder.File("quorvane")), {});
  ASSERT_TRUE(run.waitForStarted(10000));
  const QStringList search{
      "search", "--sync",         "--onlyvisible", "--pid", QString::number(run.processId()),
      "--name", "^Expense Claim$"};
  std::string windows;
  ASSERT_NO_FATAL_FAILURE(Xdotool(search, &windows));
  Settle(2500);  // the splash goes; the main window stays
  ASSERT_NO_FATAL_FAILURE(Xdotool(search, &windows));
  ASSERT_FALSE(windows.empty());
  Xdotool({"windowactivate", "--sync", QString::fromStdString(windows.substr(0, windows.find('\n')))});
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
  ASSERT_EQ(run.state(), QProcess::Running) << run.readAllStandardError().toStdString();
  fs::remove(scan);  // gone before the crash: the form holds its own copy
  run.kill();        // SIGKILL
  ASSERT_TRUE(run.waitForFinished(10000));
  ASSERT_EQ(run.exitStatus(), QProcess::CrashExit);

  // The next start recovers the page with both files.
  FakeUi ui;
  FixedClock clock;
  Program next;
  next.programFolder = folder.path();
  next.folders = ChooseProgramFolders(folder.path());
  next.ui = &ui;
  next.clock = &clock;
  ui.yesNoAnswers = {true};
  StartUp(next);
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
