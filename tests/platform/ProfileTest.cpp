#include "platform/Profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FileOps.h"
#include "platform/Text.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

using test::TempFolder;

struct ReadCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  const char* expected;
};

class ProfileReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, ReadsAsWindowsDoes) {
  TempFolder folder;
  std::string file = folder.Write("a.ini", GetParam().text);
  EXPECT_EQ(ProfileRead(file, GetParam().section, GetParam().key), GetParam().expected);
  // The snapshot used for many lookups must agree with the single read.
  auto snap = ProfileSnapshot::Load(file).Lookup(GetParam().section, GetParam().key);
  auto one = ProfileLookup(file, GetParam().section, GetParam().key);
  EXPECT_EQ(snap, one);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    testing::Values(
        ReadCase{"plain", "[Script]\r\nFormTitle=Service Request\r\n", "Script", "FormTitle",
                 "Service Request"},
        ReadCase{"case", "[script]\nformtitle=X\n", "SCRIPT", "FormTitle", "X"},
        ReadCase{"blanks", "  [  Script  ]  \n   FormTitle   =   spaced out   \n", "Script",
                 "FormTitle", "spaced out"},
        ReadCase{"double_quotes", "[S]\nk=\"  quoted  \"\n", "S", "k", "quoted"},
        ReadCase{"single_quotes", "[S]\nk='x'\n", "S", "k", "x"},
        ReadCase{"unmatched_quote", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        ReadCase{"comment", "[S]\n;k=commented\n  ; k=also\nk=real\n", "S", "k", "real"},
        ReadCase{"no_inline_comment", "[S]\nk=a ; b\n", "S", "k", "a ; b"},
        ReadCase{"first_key_wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        ReadCase{"first_section_wins", "[S]\nk=1\n[S]\nk=2\nj=3\n", "S", "j", ""},
        ReadCase{"other_section", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        ReadCase{"cr_only", "[S]\rk=cr\rj=x\r", "S", "j", "x"},
        ReadCase{"no_final_newline", "[S]\nk=last", "S", "k", "last"},
        ReadCase{"empty_value", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"missing_key", "[S]\nk=1\n", "S", "x", ""},
        ReadCase{"missing_section", "[S]\nk=1\n", "T", "k", ""},
        ReadCase{"equals_in_value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"key_before_any_section", "k=1\n[S]\n", "S", "k", ""},
        ReadCase{"cp1252", "[S]\nk=Caf\xE9 \x80\n", "S", "k", "Caf\xC3\xA9 \xE2\x82\xAC"},
        ReadCase{"utf8_bom", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRead, MissingFileReadsEmpty) {
  TempFolder folder;
  EXPECT_EQ(ProfileRead(folder.File("none.ini"), "S", "k"), "");
  EXPECT_FALSE(ProfileLookup(folder.File("none.ini"), "S", "k"));
}

TEST(ProfileRead, LongValueIsCutAt3071CharactersWithoutSplittingOne) {
  TempFolder folder;
  std::string ascii(5000, 'a');
  std::string file = folder.Write("a.ini", "[S]\nk=" + ascii + "\n");
  EXPECT_EQ(ProfileRead(file, "S", "k"), std::string(3071, 'a'));

  std::string wide;
  for (int i = 0; i < 4000; ++i) wide += "\xC3\xA9";  // é, two bytes each
  file = folder.Write("b.ini", "[S]\nk=" + wide + "\n");
  std::string got = ProfileRead(file, "S", "k");
  EXPECT_EQ(got.size(), 3071u * 2);
  EXPECT_TRUE(IsValidUtf8(got));
}

TEST(ProfileRead, ValueCutThenTrimmed) {
  TempFolder folder;
  std::string file = folder.Write("a.ini", "[S]\nk=" + std::string(3070, 'a') + "  b\n");
  EXPECT_EQ(ProfileRead(file, "S", "k"), std::string(3070, 'a'));
}

TEST(ProfileRead, GarbageFilesReadEmptyWithoutCrashing) {
  TempFolder folder;
  std::string binary;
  for (int i = 0; i < 100000; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  std::string file = folder.Write("bin.ini", binary);
  EXPECT_EQ(ProfileRead(file, "Script", "FormTitle"), "");
  std::string longLine = "[Script]\nFormTitle=" + std::string(10 * 1024 * 1024, 'x') + "\n";
  file = folder.Write("long.ini", longLine);
  EXPECT_EQ(ProfileRead(file, "Script", "FormTitle").size(), 3071u);
}

// ---- writes ----

struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

class ProfileWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, KeepsEveryOtherByte) {
  TempFolder folder;
  std::string file = folder.File("a.ini");
  if (GetParam().before) folder.Write("a.ini", GetParam().before);
  ASSERT_TRUE(ProfileWrite(file, GetParam().section, GetParam().key, GetParam().value));
  EXPECT_EQ(folder.Read("a.ini"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    testing::Values(
        WriteCase{"replace_in_place", "; note\r\n[Script]\r\n  Key = old \r\n\r\nOther=1\r\n",
                  "script", "KEY", "new", "; note\r\n[Script]\r\n  Key =new\r\n\r\nOther=1\r\n"},
        WriteCase{"keeps_lf_lines", "[S]\nk=1\nj=2\n", "S", "j", "3", "[S]\nk=1\nj=3\n"},
        WriteCase{"new_key_after_last_key", "[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\nc=3\r\n", "S", "n",
                  "v", "[S]\r\na=1\r\nb=2\r\nn=v\r\n\r\n[T]\r\nc=3\r\n"},
        WriteCase{"new_key_in_empty_section", "[S]\r\n[T]\r\n", "S", "n", "v",
                  "[S]\r\nn=v\r\n[T]\r\n"},
        WriteCase{"new_section_at_end", "[S]\na=1", "T", "k", "v", "[S]\na=1\r\n[T]\r\nk=v\r\n"},
        WriteCase{"new_file", nullptr, "Settings", "FontSize", "10",
                  "[Settings]\r\nFontSize=10\r\n"},
        WriteCase{"value_trimmed", "", "S", "k", "  padded  ", "[S]\r\nk=padded\r\n"},
        WriteCase{"line_break_cannot_start_a_key", "", "S", "k", "a\r\nx=1",
                  "[S]\r\nk=a  x=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileWrite, BatchIsOneReplaceAndReadsBack) {
  TempFolder folder;
  std::string file = folder.File("s.txt");
  std::vector<ProfileEdit> edits;
  for (int i = 0; i < 40; ++i)
    edits.push_back({"Page " + std::to_string(i % 3), "Key" + std::to_string(i), std::to_string(i)});
  ASSERT_TRUE(ProfileWriteBatch(file, edits));
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(ProfileRead(file, "Page " + std::to_string(i % 3), "Key" + std::to_string(i)),
              std::to_string(i));
}

TEST(ProfileWrite, Cp1252FileIsRewrittenAsUtf8WithItsAccents) {
  TempFolder folder;
  std::string file = folder.Write("w.ini", "[S]\r\nname=Jos\xE9\r\n");
  ASSERT_TRUE(ProfileWrite(file, "S", "other", "x"));
  EXPECT_EQ(ProfileRead(file, "S", "name"), "Jos\xC3\xA9");
}

TEST(ProfileWrite, FailedReplaceLeavesOldFileWhole) {
  TempFolder folder;
  std::string file = folder.Write("sub/a.ini", "[S]\r\nk=old\r\n");
  // A write whose folder is a file cannot even make its temporary file; it must
  // fail without touching anything (this also holds when running as root).
  EXPECT_FALSE(ProfileWrite(folder.File("sub/a.ini/x.ini"), "S", "k", "new"));
  EXPECT_EQ(folder.Read("sub/a.ini"), "[S]\r\nk=old\r\n");
  // And no temporary file is left behind in the folder.
  ASSERT_TRUE(ProfileWrite(file, "S", "k", "new"));
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.File("sub"))) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(ProfileWrite, ReadOnlyFolderKeepsTheFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempFolder folder;
  std::string file = folder.Write("ro/a.ini", "[S]\r\nk=old\r\n");
  chmod(folder.File("ro").c_str(), 0555);
  EXPECT_FALSE(ProfileWrite(file, "S", "k", "new"));
  chmod(folder.File("ro").c_str(), 0755);
  EXPECT_EQ(ProfileRead(file, "S", "k"), "old");
}

// A write reads the file first and keeps its other keys; a file that is there but
// cannot be read must not be replaced by the new key alone.
TEST(ProfileWrite, UnreadableFileIsLeftAsItWas) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads files without read permission";
  TempFolder folder;
  std::string file = folder.Write("a.ini", "[Script]\r\nFormTitle=Form\r\n[Settings]\r\nk=old\r\n");
  chmod(file.c_str(), 0200);
  EXPECT_FALSE(ProfileWrite(file, "Settings", "k", "new"));
  chmod(file.c_str(), 0644);
  EXPECT_EQ(folder.Read("a.ini"), "[Script]\r\nFormTitle=Form\r\n[Settings]\r\nk=old\r\n");
}

TEST(ProfileWrite, EntryThatCannotBeOpenedIsNotReplaced) {
  TempFolder folder;
  std::string file = folder.File("loop.ini");
  std::filesystem::create_symlink("loop.ini", file);  // opening it loops
  FileResult result = ProfileWrite(file, "S", "k", "v");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_TRUE(std::filesystem::is_symlink(file));
}

}  // namespace
}  // namespace qv
