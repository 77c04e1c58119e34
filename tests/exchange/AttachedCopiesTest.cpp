// Exported attachments travel beside the data file and come back with an import,
// found by their sums whatever their names are by then.
#include "exchange/AttachedCopies.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "events/Events.h"
#include "lifecycle/Lifecycle.h"
#include "platform/Sha256.h"
#include "store/Attachments.h"
#include "store/Scratch.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Each test starts from a running form whose store lists two kept attachments. The tests then go
// through the menu commands, so the dialog, the copying and the messages are covered together.
class AttachedCopies : public testing::Test {
 protected:
  void SetUp() override {
    FormScript form;
    form.Title("Claim").Pictures("page.png", "title.png").Pages(2).Alias("Desk");
    form.Page(1).Instruction("Welcome.");
    form.Page(2).Instruction("Receipts.").Field("FILES, Receipts");
    t.WriteSettings(form.Text());
    t.folder.Write("page.png", "page picture");
    t.folder.Write("title.png", "title picture");
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    // Two files on page 2 that share a name, as two scans named alike would.
    const std::string list = "Page2." + std::to_string(Index(MainControl::FileList));
    // The list's own key holds the count and the numbered keys below it hold one record each: the
    // key ending in .1 is for "first scan", the one ending in .2 for "second scan".
    std::string store = "[Page 2]\r\n" + list + "=2\r\n";
    for (const auto& [n, bytes] : {std::pair{1, "first scan"}, std::pair{2, "second scan"}}) {
      AttachedFile kept;
      ASSERT_TRUE(KeepAttachment(t.program, "scan.pdf", bytes, kept));
      store += list + "." + std::to_string(n) + "=" + AttachmentRecord(kept) + "\r\n";
    }
    t.folder.Write("SCRATCH1.TXT", store);
    t.program.currentPage = 1;
  }
  std::string Export() {
    const std::string dataFile = t.folder.File("claim.qvd");
    // The answer must be queued before the click, because the file dialog takes it while the click
    // is handled.
    t.ui.fileAnswers.push_back(dataFile);
    OnMainClick(t.program, MainControl::ExportDataMenu);
    return dataFile;
  }
  void Import(const std::string& dataFile) {
    t.ui.fileAnswers.push_back(dataFile);
    // Assigned rather than appended, so no answer left from an earlier step can be used here.
    t.ui.yesNoAnswers = {true, true};
    OnMainClick(t.program, MainControl::ImportDataMenu);
  }
  // Asks for the bytes by size and sum. The name passed is scan.pdf for both files, so it cannot
  // tell them apart.
  bool Held(std::string_view bytes) {
    std::string read;
    return static_cast<bool>(ReadAttachment(t.program, {"scan.pdf", bytes.size(), Sha256Hex(bytes)}, read));
  }
  TestProgram t;
};

TEST_F(AttachedCopies, GoBesideTheDataFileAndComeBackByTheirSums) {
  const std::string dataFile = Export();
  ASSERT_TRUE(t.ui.messages.empty()) << t.ui.messages[0];
  const std::string folder = t.folder.File("claim_files");
  EXPECT_EQ(t.folder.Read("claim_files/scan.pdf"), "first scan");
  EXPECT_EQ(t.folder.Read("claim_files/scan (2).pdf"), "second scan");

  // Another machine: no copies kept, and the user renamed a file in the folder.
  std::filesystem::remove_all(t.folder.File("Attachments"));
  // The new name matches nothing that was exported, so the second scan can come back by its sum
  // alone.
  std::filesystem::rename(folder + "/scan (2).pdf", folder + "/renamed.pdf");
  Import(dataFile);
  EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages[0];
  EXPECT_TRUE(Held("first scan"));
  EXPECT_TRUE(Held("second scan"));
}

TEST_F(AttachedCopies, AFileMissingFromTheFolderIsNamedAtImport) {
  const std::string dataFile = Export();
  std::filesystem::remove_all(t.folder.File("Attachments"));
  std::filesystem::remove(t.folder.File("claim_files/scan (2).pdf"));
  Import(dataFile);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  // The message gives the name the form recorded, scan.pdf, and not "scan (2).pdf", which the copy
  // had in the folder.
  EXPECT_EQ(t.ui.messages[0], "These attached files were not found in " + t.folder.File("claim_files") +
                                  " and must be attached again: scan.pdf.");
  EXPECT_TRUE(Held("first scan"));
  EXPECT_FALSE(Held("second scan"));
}

TEST_F(AttachedCopies, AFormWithoutFilesMakesNoFolder) {
  // The two copies kept by SetUp still exist, but this store no longer lists them. The export goes
  // by the list.
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=x\r\n");
  Export();
  EXPECT_FALSE(std::filesystem::exists(t.folder.File("claim_files")));
}

}  // namespace
}  // namespace qv::test
