// A file rewritten again and again: overwritten in place only where that cannot
// leave anything but the old or the new bytes, and only the file it made itself.
#include "platform/RewritableFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

using test::TempFolder;

// The first write, 47 bytes long. The second texts below differ from it in digits alone, in
// length, or in where a line break stands.
constexpr const char* kFirst = "[Session]\r\nUnsent=1\r\nPage=4\r\nSaved=7:00:00 PM\r\n";

// lstat looks at the name itself and follows no symbolic link. A path that cannot be read gives 0.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

enum class Meanwhile { Nothing, ReplacedByAnother, GivenASecondName, MadeLonger };

struct RewriteCase {
  const char* name;
  const char* second;  // the bytes of the second write
  // The caller's leave to overwrite in place, given to all three writes. It is no order: five of
  // the six rows that give it still expect a replacement.
  bool inPlaceWillDo;
  Meanwhile meanwhile;
  bool inPlace;  // the second write keeps the file (its inode) rather than replacing it
};

class RewriteTest : public testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteTest, GivesTheNewBytesAndTouchesNoOtherFile) {
  const RewriteCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.File("SCRATCH1.SES");
  RewritableFile file;
  ASSERT_TRUE(file.Write(path, kFirst, Durability::Full, c.inPlaceWillDo));
  // Changes the path behind the back of `file`, which has to notice by itself at the next write.
  switch (c.meanwhile) {
    case Meanwhile::Nothing:
      break;
    case Meanwhile::ReplacedByAnother:
      // The other file holds the same bytes on purpose, so comparing content cannot tell it from
      // the first one. The rename brings its own inode along.
      folder.Write("other.ses", kFirst);
      std::filesystem::rename(folder.File("other.ses"), path);
      break;
    case Meanwhile::GivenASecondName:
      // Both names now share one inode, so writing in place would change the bytes under the
      // second name too.
      ASSERT_EQ(::link(path.c_str(), folder.File("second-name.ses").c_str()), 0);
      break;
    case Meanwhile::MadeLonger:
      folder.Write("SCRATCH1.SES", std::string(kFirst) + "Extra=1\r\n");
      break;
  }
  // Taken after the switch, so that a file renamed into place is compared by its own inode and not
  // by that of the file it displaced.
  const ino_t before = InodeOf(path);

  ASSERT_TRUE(file.Write(path, c.second, Durability::ContentOnly, c.inPlaceWillDo));
  EXPECT_EQ(folder.Read("SCRATCH1.SES"), c.second);
  EXPECT_EQ(InodeOf(path) == before, c.inPlace);
  if (c.meanwhile == Meanwhile::GivenASecondName) {
    EXPECT_EQ(folder.Read("second-name.ses"), kFirst);
  }
  // Whichever way it went, a third write of the same shape still lands.
  ASSERT_TRUE(file.Write(path, c.second, Durability::ContentOnly, c.inPlaceWillDo));
  EXPECT_EQ(folder.Read("SCRATCH1.SES"), c.second);
}

// Page=10 makes 48 bytes out of 47, so the file is replaced. Page=34 with 7:00:9 is 47 bytes
// again, but the CR LF after the page stands one byte later, and that alone rules out writing in
// place.
INSTANTIATE_TEST_SUITE_P(
    Rewrites, RewriteTest,
    testing::Values(
        RewriteCase{"OtherDigitsInPlace", "[Session]\r\nUnsent=1\r\nPage=3\r\nSaved=7:00:09 PM\r\n", true,
                    Meanwhile::Nothing, true},
        RewriteCase{"InPlaceNotAllowed", "[Session]\r\nUnsent=1\r\nPage=3\r\nSaved=7:00:09 PM\r\n", false,
                    Meanwhile::Nothing, false},
        RewriteCase{"LongerReplaced", "[Session]\r\nUnsent=1\r\nPage=10\r\nSaved=7:00:09 PM\r\n", true,
                    Meanwhile::Nothing, false},
        RewriteCase{"LineBreakMovedReplaced", "[Session]\r\nUnsent=1\r\nPage=34\r\nSaved=7:00:9 PM\r\n", true,
                    Meanwhile::Nothing, false},
        RewriteCase{"AnotherFileInItsPlaceReplaced",
                    "[Session]\r\nUnsent=1\r\nPage=3\r\nSaved=7:00:09 PM\r\n", true,
                    Meanwhile::ReplacedByAnother, false},
        RewriteCase{"ASecondNameKeepsTheOldBytes", "[Session]\r\nUnsent=1\r\nPage=3\r\nSaved=7:00:09 PM\r\n",
                    true, Meanwhile::GivenASecondName, false},
        RewriteCase{"ChangedBySomeoneElseReplaced", "[Session]\r\nUnsent=1\r\nPage=3\r\nSaved=7:00:09 PM\r\n",
                    true, Meanwhile::MadeLonger, false}),
    test::ByName{});

}  // namespace
}  // namespace qv
