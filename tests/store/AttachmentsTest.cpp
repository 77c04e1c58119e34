// The kept copies of attached files and the store's record of them: a name from
// outside never becomes a path, a copy is private and named by its sum, and a
// record that is not one is refused rather than guessed at.
#include "store/Attachments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/Sha256.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

struct NameCase {
  const char* name;
  std::string given;
  std::string attached;
};

class AttachmentNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(AttachmentNames, NeverHoldAPathOrALineBreak) {
  EXPECT_EQ(AttachmentName(GetParam().given), GetParam().attached);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AttachmentNames,
    ::testing::Values(NameCase{"PathGivesItsLastPart", "/home/ann/Scans/receipt.pdf", "receipt.pdf"},
                      NameCase{"ClimbingOutIsLeftBehind", "../../etc/passwd", "passwd"},
                      NameCase{"LineBreaksAreTakenOut", "bad\nname\r.png", "badname.png"},
                      NameCase{"LeadingDotsGo", "...hidden", "hidden"},
                      NameCase{"OnlyDotsGiveTheStandIn", "..", "attachment"},
                      NameCase{"TrailingSlashGivesTheStandIn", "folder/", "attachment"},
                      NameCase{"LettersBeyondAsciiStay", "Zo\xc3\xab's plan.pdf", "Zo\xc3\xab's plan.pdf"}),
    ByName{});

TEST(AttachmentRecords, RoundTripAndRefuseWhatIsNoRecord) {
  const AttachedFile file{"my plan v2.pdf", 12345, Sha256Hex("x")};
  EXPECT_EQ(ParseAttachmentRecord(AttachmentRecord(file)), file);
  for (const std::string& bad :
       std::vector<std::string>{"", "abc 12 name", Sha256Hex("x") + " 12", Sha256Hex("x") + " 1x2 a",
                                Sha256Hex("x") + "  a", Sha256Hex("x").substr(1) + " 1 a"})
    EXPECT_FALSE(ParseAttachmentRecord(bad)) << bad;
  // A record written by hand with a path in it still gives a bare name.
  EXPECT_EQ(ParseAttachmentRecord(Sha256Hex("x") + " 1 ../up.txt")->name, "up.txt");
}

TEST(KeptAttachments, ArePrivateNamedByTheirSumAndReadBackChecked) {
  TestProgram t;
  AttachedFile kept;
  ASSERT_TRUE(KeepAttachment(t.program, "../receipt.txt", "twelve bytes", kept));
  EXPECT_EQ(kept, (AttachedFile{"receipt.txt", 12, Sha256Hex("twelve bytes")}));
  const std::string path = AttachmentPath(t.program, kept.sha256);
  EXPECT_EQ(path, t.folder.File("Attachments/" + kept.sha256));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::string bytes;
  ASSERT_TRUE(ReadAttachment(t.program, kept, bytes));
  EXPECT_EQ(bytes, "twelve bytes");
  // A copy changed behind the program's back is refused, not mailed.
  t.folder.Write("Attachments/" + kept.sha256, "twelve bytez");
  EXPECT_FALSE(ReadAttachment(t.program, kept, bytes));
  EXPECT_TRUE(bytes.empty());
  // Keeping the same bytes again mends the spoiled copy.
  ASSERT_TRUE(KeepAttachment(t.program, "again.txt", "twelve bytes", kept));
  EXPECT_TRUE(ReadAttachment(t.program, kept, bytes));
}

TEST(KeptAttachments, AFolderThatRefusesLeavesNothingBehind) {
  TestProgram t;
  // A file where the folder should be refuses every copy, as a full disk would.
  t.folder.Write("Attachments", "in the way");
  AttachedFile kept;
  const FileResult result = KeepAttachment(t.program, "a.txt", "bytes", kept);
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(kept.sha256.empty());
}

}  // namespace
}  // namespace qv::test
