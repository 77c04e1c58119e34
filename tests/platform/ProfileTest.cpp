#include "platform/Profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileOps.h"
#include "platform/Text.h"
#include "support/AsUser.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

using test::TempFolder;
using namespace std::string_literals;

// UTF-16 bytes of a text, with its byte-order mark, made here without the code
// under test.
std::string Utf16File(std::u16string_view text, bool bigEndian) {
  // The byte-order mark is U+FEFF written in the file's own order: FE FF for big-endian and FF FE
  // for little-endian.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // The text is taken one 16-bit unit at a time without checking pairs, so a lone surrogate goes
  // into the file as it is. One of the encoding cases depends on this.
  for (char16_t unit : text) {
    // For the euro sign U+20AC hi is 20 and lo is AC, so a little-endian file gets AC 20 and a
    // big-endian one 20 AC.
    char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  }
  return out;
}

struct ReadCase {
  const char* name;
  // A std::string and not a C string, because some cases hold a zero byte in the middle and a C
  // string would end there.
  std::string text;
  const char* section;
  const char* key;
  const char* expected;
};
// googletest calls this to describe a case in its messages by name.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ProfileReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, ReadsAsWindowsDoes) {
  TempFolder folder;
  std::string file = folder.Write("a.ini", GetParam().text);
  EXPECT_EQ(ProfileRead(file, GetParam().section, GetParam().key), GetParam().expected);
  // The snapshot used for many lookups must agree with the single read.
  auto snap = ProfileSnapshot::Load(file).Lookup(GetParam().section, GetParam().key);
  auto one = ProfileLookup(file, GetParam().section, GetParam().key);
  EXPECT_EQ(snap, one);
  // So must the index of sections used for stores of thousands of them.
  EXPECT_EQ(ProfileSections(ProfileFileText(file)).Lookup(GetParam().section, GetParam().key), one);
  // And the walk over a section's key lines that composing makes: the first line of
  // the name is the value read.
  std::optional<std::string> walked;
  const std::string want = UpperAscii(TrimBlanks(GetParam().key));
  ProfileSections::Read(file).ForEachKey(GetParam().section,
                                         [&](std::string_view name, std::string_view value) {
                                           if (!walked && UpperAscii(name) == want)
                                             walked = std::string(value);
                                         });
  EXPECT_EQ(walked, one);
  // Reads within one scope agree too, the first from the file and the next from its kept bytes.
  {
    const ProfileReadsOnce scope;
    EXPECT_EQ(ProfileLookup(file, GetParam().section, GetParam().key), one);
    EXPECT_EQ(ProfileLookup(file, GetParam().section, GetParam().key), one);
  }
}

TEST(ProfileRead, AScopeKeepsTheFileUntilItEnds) {
  TempFolder folder;
  const std::string file = folder.Write("a.ini", "[Mail]\r\nServer=old\r\nUser=ann\r\n");
  {
    const ProfileReadsOnce scope;
    EXPECT_EQ(ProfileRead(file, "Mail", "Server"), "old");
    folder.Write("a.ini", "[Mail]\r\nServer=new\r\nUser=bob\r\n");
    EXPECT_EQ(ProfileRead(file, "Mail", "User"), "ann");
    EXPECT_EQ(ProfileRead(folder.File("missing.ini"), "Mail", "User"), "");
  }
  EXPECT_EQ(ProfileRead(file, "Mail", "User"), "bob");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileReadTest,
    testing::Values(
        ReadCase{"plain", "[Script]\r\nFormTitle=Service Request\r\n", "Script", "FormTitle",
                 "Service Request"},
        ReadCase{"case", "[script]\nformtitle=X\n", "SCRIPT", "FormTitle", "X"},
        ReadCase{"blanks", "  [  Script  ]  \n   FormTitle   =   spaced out   \n", "Script", "FormTitle",
                 "spaced out"},
        ReadCase{"double_quotes", "[S]\nk=\"  quoted  \"\n", "S", "k", "quoted"},
        ReadCase{"single_quotes", "[S]\nk='x'\n", "S", "k", "x"},
        ReadCase{"unmatched_quote", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        ReadCase{"comment", "[S]\n;k=commented\n  ; k=also\nk=real\n", "S", "k", "real"},
        ReadCase{"no_inline_comment", "[S]\nk=a ; b\n", "S", "k", "a ; b"},
        ReadCase{"first_key_wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        ReadCase{"first_section_wins", "[S]\nk=1\n[S]\nk=2\nj=3\n", "S", "j", ""},
        ReadCase{"other_section", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        ReadCase{"first_section_wins_in_any_case", "[s]\nk=1\n[S]\nk=2\nj=3\n", "S", "k", "1"},
        ReadCase{"cp1252_section_name", "[A]\nk=0\n[Caf\xE9]\nk=1\n", "Caf\xC3\xA9", "k", "1"},
        ReadCase{"cr_only", "[S]\rk=cr\rj=x\r", "S", "j", "x"},
        ReadCase{"no_final_newline", "[S]\nk=last", "S", "k", "last"},
        ReadCase{"empty_value", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"missing_key", "[S]\nk=1\n", "S", "x", ""},
        ReadCase{"missing_section", "[S]\nk=1\n", "T", "k", ""},
        ReadCase{"equals_in_value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"key_before_any_section", "k=1\n[S]\n", "S", "k", ""},
        ReadCase{"cp1252", "[S]\nk=Caf\xE9 \x80\n", "S", "k", "Caf\xC3\xA9 \xE2\x82\xAC"},
        ReadCase{"utf8_bom", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "1"},
        // Each line is decoded on its own: a stray Windows-1252 byte spoils only its line.
        ReadCase{"utf8_line_beside_stray_byte", "[S]\nName=M\xC3\xBCller\n; stray \xE9\n", "S", "Name",
                 "M\xC3\xBCller"},
        ReadCase{"cp1252_line_in_utf8_file", "[S]\na=M\xC3\xBCller\nb=Caf\xE9\n", "S", "b", "Caf\xC3\xA9"},
        ReadCase{"utf16le", Utf16File(u"[Script]\r\nFormTitle=\u00C4nderung \u20AC\r\n", false), "Script",
                 "FormTitle", "\xC3\x84nderung \xE2\x82\xAC"},
        ReadCase{"utf16be", Utf16File(u"[Script]\nAlias=Service Desk\n", true), "script", "alias",
                 "Service Desk"},
        ReadCase{"vertical_tab_is_a_blank", "[S]\n\vk\v=\vv\v\n", "S", "k", "v"},
        ReadCase{"passed_name_keeps_its_tab", "[S]\nk=1\n", "\tS", "k", ""},
        ReadCase{"passed_name_loses_spaces", "[S]\nk=1\n", "  S ", " k  ", "1"},
        ReadCase{"nul_ends_the_value", "[S]\nk=shown\0hidden\nj=2\n"s, "S", "k", "shown"},
        ReadCase{"nul_ends_the_key", "[S]\nk\0=hidden\nj=2\n"s, "S", "k", ""},
        // Lines longer than the blocks a line is scanned in, and marks beside a break.
        ReadCase{"long_line", "[S]\n  a_key_name_longer_than_a_block  =  a value past two blocks  \n", "S",
                 "a_key_name_longer_than_a_block", "a value past two blocks"},
        ReadCase{"nul_past_a_block", "[S]\nk=0123456789abcdef0123\0hidden\n"s, "S", "k",
                 "0123456789abcdef0123"},
        ReadCase{"equals_on_the_next_line", "[S]\nnoequals\nk=1\n", "S", "noequals", ""},
        ReadCase{"header_after_a_long_line", "[S]\nk=0123456789abcdef0123456789\n[T]\nj=1\n", "S", "j", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileRead, MissingFileReadsEmpty) {
  TempFolder folder;
  EXPECT_EQ(ProfileRead(folder.File("none.ini"), "S", "k"), "");
  // The lookup can say that nothing was found, which the empty text of the line above cannot.
  EXPECT_FALSE(ProfileLookup(folder.File("none.ini"), "S", "k"));
}

TEST(ProfileRead, LongValueIsCutAt3071CharactersWithoutSplittingOne) {
  TempFolder folder;
  std::string ascii(5000, 'a');
  std::string file = folder.Write("a.ini", "[S]\nk=" + ascii + "\n");
  // The limit is 3071 characters, so the 5000 given are cut to that many.
  EXPECT_EQ(ProfileRead(file, "S", "k"), std::string(3071, 'a'));

  std::string wide;
  for (int i = 0; i < 4000; ++i) wide += "\xC3\xA9";  // é, two bytes each
  file = folder.Write("b.ini", "[S]\nk=" + wide + "\n");
  std::string got = ProfileRead(file, "S", "k");
  // The limit counts characters and not bytes: 3071 of them at two bytes each make 6142 bytes. A
  // cut at 3071 bytes, an odd number, would split an é in half.
  EXPECT_EQ(got.size(), 3071u * 2);
  EXPECT_TRUE(IsValidUtf8(got));
}

TEST(ProfileRead, ValueCutThenTrimmed) {
  TempFolder folder;
  // The raw value has 3070 + 2 + 1 = 3073 characters. Cutting to 3071 leaves one trailing space,
  // which the trim then removes, giving 3070. Trimming first and cutting afterwards would leave
  // that space in the result.
  std::string file = folder.Write("a.ini", "[S]\nk=" + std::string(3070, 'a') + "  b\n");
  EXPECT_EQ(ProfileRead(file, "S", "k"), std::string(3070, 'a'));
}

TEST(ProfileRead, GarbageFilesReadEmptyWithoutCrashing) {
  TempFolder folder;
  std::string binary;
  // A fixed formula keeps the content the same on each run. As 7919 is odd, the low byte goes
  // through all 256 values, including zero bytes, line breaks and brackets.
  for (int i = 0; i < 100000; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
  std::string file = folder.Write("bin.ini", binary);
  EXPECT_EQ(ProfileRead(file, "Script", "FormTitle"), "");
  // A single line of more than 10 MiB, of which only the first 3071 characters of the value may
  // come back.
  std::string longLine = "[Script]\nFormTitle=" + std::string(10 * 1024 * 1024, 'x') + "\n";
  file = folder.Write("long.ini", longLine);
  EXPECT_EQ(ProfileRead(file, "Script", "FormTitle").size(), 3071u);
}

// ---- writes ----

struct WriteCase {
  const char* name;
  // No value and an empty string are different cases: the first leaves the file absent, the second
  // creates it with no bytes.
  std::optional<std::string> before;  // nothing: no file yet
  const char* section;
  const char* key;
  const char* value;
  std::string after;
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class ProfileWriteTest : public testing::TestWithParam<WriteCase> {};

// The result is compared with the complete expected file, so a write that normalised blanks,
// comments or line breaks elsewhere would fail even if the key read back correctly.
TEST_P(ProfileWriteTest, KeepsEveryOtherByte) {
  TempFolder folder;
  std::string file = folder.File("a.ini");
  if (GetParam().before) folder.Write("a.ini", *GetParam().before);
  ASSERT_TRUE(ProfileWrite(file, GetParam().section, GetParam().key, GetParam().value));
  EXPECT_EQ(folder.Read("a.ini"), GetParam().after);
}

// Replacing keeps the line up to its equals sign and drops the rest, so "  Key = old " becomes "
// Key =new". A new key goes after the section's last key, before the blank lines that follow. A
// file with no line break of its own gets CR LF. CR and LF in a value each become a space, so
// "a\r\nx=1" is stored as "a  x=1" and cannot add a second key. The tab in "\tk" belongs to the
// name, so a new line is added beside k.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWriteTest,
    testing::Values(
        WriteCase{"replace_in_place", "; note\r\n[Script]\r\n  Key = old \r\n\r\nOther=1\r\n", "script",
                  "KEY", "new", "; note\r\n[Script]\r\n  Key =new\r\n\r\nOther=1\r\n"},
        WriteCase{"keeps_lf_lines", "[S]\nk=1\nj=2\n", "S", "j", "3", "[S]\nk=1\nj=3\n"},
        WriteCase{"new_key_after_last_key", "[S]\r\na=1\r\nb=2\r\n\r\n[T]\r\nc=3\r\n", "S", "n", "v",
                  "[S]\r\na=1\r\nb=2\r\nn=v\r\n\r\n[T]\r\nc=3\r\n"},
        WriteCase{"new_key_in_empty_section", "[S]\r\n[T]\r\n", "S", "n", "v", "[S]\r\nn=v\r\n[T]\r\n"},
        // New lines take the file's own line break, also before what is appended
        // to a last line that has none.
        WriteCase{"new_section_at_end", "[S]\na=1", "T", "k", "v", "[S]\na=1\n[T]\nk=v\n"},
        WriteCase{"new_key_after_last_line_without_break", "[S]\r\nk=1", "S", "j", "2",
                  "[S]\r\nk=1\r\nj=2\r\n"},
        WriteCase{"replace_on_last_line_without_break", "[S]\nk=1", "S", "k", "2", "[S]\nk=2"},
        WriteCase{"cr_only_file", "[S]\rk=1\r", "S", "j", "2", "[S]\rk=1\rj=2\r"},
        WriteCase{"new_file", std::nullopt, "Settings", "FontSize", "10", "[Settings]\r\nFontSize=10\r\n"},
        WriteCase{"value_trimmed", "", "S", "k", "  padded  ", "[S]\r\nk=padded\r\n"},
        WriteCase{"line_break_cannot_start_a_key", "", "S", "k", "a\r\nx=1", "[S]\r\nk=a  x=1\r\n"},
        WriteCase{"passed_names_lose_spaces_only", "[S]\r\nk=1\r\n", " S ", "  k", "2", "[S]\r\nk=2\r\n"},
        WriteCase{"tab_is_part_of_the_key_name", "[S]\r\nk=1\r\n", "S", "\tk", "2",
                  "[S]\r\nk=1\r\n\tk=2\r\n"},
        WriteCase{"vertical_tabs_around_the_name", "[S]\n\vk\v=old\n", "S", "k", "new", "[S]\n\vk\v=new\n"},
        WriteCase{"nul_line_replaced_whole", "[S]\r\nk=a\0b\r\nj=1\r\n"s, "S", "k", "c",
                  "[S]\r\nk=c\r\nj=1\r\n"},
        WriteCase{"utf8_bom_kept", "\xEF\xBB\xBF[S]\r\nk=1\r\n", "S", "k", "2",
                  "\xEF\xBB\xBF[S]\r\nk=2\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Encodings a file may come in: a write changes the lines it writes, in the
// file's own encoding, and every other byte stays as it was.
struct EncodingCase {
  const char* name;
  std::string before;
  // A case may name each key only once: the test reads all of them back at the end, when an
  // earlier value for the same key would already be gone.
  std::vector<ProfileEdit> writes;  // applied one write at a time
  std::string after;
  // A key read back after the writes, and its value (UTF-8).
  const char* readSection;
  const char* readKey;
  const char* readValue;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class ProfileEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(ProfileEncodingTest, WritesKeepTheFilesEncoding) {
  TempFolder folder;
  std::string file = folder.Write("a.ini", GetParam().before);
  // Each edit is a write of its own, so the second has to recognise the encoding from what the
  // first one left in the file.
  for (const ProfileEdit& e : GetParam().writes) ASSERT_TRUE(ProfileWrite(file, e.section, e.key, e.value));
  EXPECT_EQ(folder.Read("a.ini"), GetParam().after);
  // This usually reads a line that was not written, to show that it still decodes properly beside
  // the new one.
  EXPECT_EQ(ProfileRead(file, GetParam().readSection, GetParam().readKey), GetParam().readValue);
  // Values are stored without surrounding blanks, so the comparison trims the given value in the
  // same way.
  for (const ProfileEdit& e : GetParam().writes)
    EXPECT_EQ(ProfileRead(file, e.section, e.key), TrimBlanks(e.value)) << e.key;
}

// The literal is split after \xDF because a hex escape takes in all the hex digits that follow.
// Written together, the letter e would become part of the escape.
const std::string kCp1252Settings =
    "; Sch\xF6ne Gr\xFC\xDF"
    "e\r\n[Settings]\r\nName=Jos\xE9\r\nFontSize=8\r\n\r\n"
    "[Script]\r\nFormTitle=R\xE9sum\xE9 \x80\r\n";

// Values are passed in UTF-8 and stored in the file's encoding: ë and € become the single bytes EB
// and 80 in a Windows-1252 file and two-byte units in a UTF-16 one. In the file that already has a
// UTF-8 line beside a stray byte, a new é is written as C3 A9 and not as E9. The expected UTF-16
// files contain one byte-order mark, so a second write must not add another.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileEncodingTest,
    testing::Values(
        EncodingCase{"cp1252_written_once",
                     kCp1252Settings,
                     {{"Settings", "FontSize", "10"}},
                     "; Sch\xF6ne Gr\xFC\xDF"
                     "e\r\n[Settings]\r\nName=Jos\xE9\r\nFontSize=10\r\n\r\n"
                     "[Script]\r\nFormTitle=R\xE9sum\xE9 \x80\r\n",
                     "Script",
                     "FormTitle",
                     "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC"},
        EncodingCase{"cp1252_written_twice",
                     kCp1252Settings,
                     {{"Settings", "FontSize", "10"},
                      {"Settings", "Name", "Zo\xC3\xAB \xE2\x82\xAC"},
                      {"Settings", "City", "K\xC3\xB6ln"}},
                     "; Sch\xF6ne Gr\xFC\xDF"
                     "e\r\n[Settings]\r\nName=Zo\xEB \x80\r\nFontSize=10\r\n"
                     "City=K\xF6ln\r\n\r\n[Script]\r\nFormTitle=R\xE9sum\xE9 \x80\r\n",
                     "Settings",
                     "Name",
                     "Zo\xC3\xAB \xE2\x82\xAC"},
        // A character Windows-1252 has no byte for: only that line is written in
        // UTF-8, which the per-line read gives back exactly.
        EncodingCase{"cp1252_value_beyond_cp1252",
                     kCp1252Settings,
                     {{"Settings", "Name", "\xCE\xA9mega"}},
                     "; Sch\xF6ne Gr\xFC\xDF"
                     "e\r\n[Settings]\r\nName=\xCE\xA9mega\r\nFontSize=8\r\n\r\n"
                     "[Script]\r\nFormTitle=R\xE9sum\xE9 \x80\r\n",
                     "Script",
                     "FormTitle",
                     "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC"},
        // Windows-1252 bytes of "Ã©" are the UTF-8 of "é", and would read back as that.
        EncodingCase{"cp1252_bytes_that_read_as_utf8",
                     kCp1252Settings,
                     {{"Settings", "Name", "\xC3\x83\xC2\xA9"}},
                     "; Sch\xF6ne Gr\xFC\xDF"
                     "e\r\n[Settings]\r\nName=\xC3\x83\xC2\xA9\r\nFontSize=8\r\n\r\n"
                     "[Script]\r\nFormTitle=R\xE9sum\xE9 \x80\r\n",
                     "Script",
                     "FormTitle",
                     "R\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC"},
        EncodingCase{"mixed_utf8_with_stray_byte",
                     "[S]\nName=M\xC3\xBCller\n; stray \xE9 byte\nCity=x\n",
                     {{"S", "City", "K\xC3\xB6ln"}, {"S", "Zip", "\xC3\xA9"}},
                     "[S]\nName=M\xC3\xBCller\n; stray \xE9 byte\nCity=K\xC3\xB6ln\nZip=\xC3\xA9\n",
                     "S",
                     "Name",
                     "M\xC3\xBCller"},
        EncodingCase{"utf16le",
                     Utf16File(u"; \u00DCber\r\n[Settings]\r\nFontSize=8\r\n", false),
                     {{"Settings", "FontSize", "10"}, {"Settings", "Name", "Zo\xC3\xAB"}},
                     Utf16File(u"; \u00DCber\r\n[Settings]\r\nFontSize=10\r\nName=Zo\u00EB\r\n", false),
                     "Settings",
                     "Name",
                     "Zo\xC3\xAB"},
        EncodingCase{"utf16be",
                     Utf16File(u"[Script]\nAlias=Desk\n[Settings]\nFontSize=8\n", true),
                     {{"Settings", "FontSize", "\xE2\x82\xAC"}},
                     Utf16File(u"[Script]\nAlias=Desk\n[Settings]\nFontSize=\u20AC\n", true),
                     "Script",
                     "Alias",
                     "Desk"},
        // An unpaired surrogate on an untouched line comes back as it was.
        EncodingCase{"utf16le_unpaired_surrogate_kept",
                     Utf16File(u"; \xD800 odd\r\n[S]\r\nk=1\r\n", false),
                     {{"S", "k", "2"}},
                     Utf16File(u"; \xD800 odd\r\n[S]\r\nk=2\r\n", false),
                     "S",
                     "k",
                     "2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names that would be written as another section or key are refused, and the
// file is left exactly as it was.
struct RefusedNameCase {
  const char* name;
  // The names are std::string so that a zero byte inside one reaches the write instead of ending
  // the name early.
  std::string section;
  std::string key;
};
void PrintTo(const RefusedNameCase& c, std::ostream* os) { *os << c.name; }

class ProfileRefusedNameTest : public testing::TestWithParam<RefusedNameCase> {};

// The refusal has to come before the file is touched, and it must carry a text that a caller can
// show.
TEST_P(ProfileRefusedNameTest, WriteFailsAndLeavesTheFile) {
  TempFolder folder;
  const std::string before = "[S]\r\nk=1\r\n";
  std::string file = folder.Write("a.ini", before);
  FileResult result = ProfileWrite(file, GetParam().section, GetParam().key, "v");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(folder.Read("a.ini"), before);
}

// Each name would read back as something else. "S]\r\n[T" would close the header and open a
// section T; "a=b" with the value v would be read as key a with the value b=v; ";k" would become a
// comment and "[T" a header. A name with a zero byte would end there when read.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRefusedNameTest,
                         testing::Values(RefusedNameCase{"section_with_crlf", "S]\r\n[T", "k"},
                                         RefusedNameCase{"section_with_lf", "A\nB", "k"},
                                         RefusedNameCase{"section_with_bracket", "A]B", "k"},
                                         RefusedNameCase{"key_with_equals", "S", "a=b"},
                                         RefusedNameCase{"key_with_line_break", "S", "a\r\n[T]"},
                                         RefusedNameCase{"key_with_bracket", "S", "a]"},
                                         RefusedNameCase{"key_starting_a_section", "S", "[T"},
                                         RefusedNameCase{"key_starting_a_comment", "S", ";k"},
                                         RefusedNameCase{"key_with_nul", "S", "a\0b"s}),
                         [](const auto& info) { return std::string(info.param.name); });

// The edits go round three sections in turn, Page 0, Page 1, Page 2, Page 0 and so on, so the
// batch has to gather the keys of a section that appear apart in the list. The file does not exist
// beforehand.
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

TEST(ProfileWrite, BatchOverSeveralSectionsTouchesOnlyTheirFirstOccurrence) {
  TempFolder folder;
  // The last line has no break, so the new section needs one added first. The second [a] equals
  // [A] when case is ignored, and it is there to show that it stays untouched.
  const std::string before = "; head\r\n[A]\r\na=1\r\n[B]\r\nb=1\r\n[a]\r\na=old twin\r\n[C]\r\nc=1";
  std::string file = folder.Write("s.txt", before);
  // Named out of file order, in other letter cases, with a section still to add.
  ASSERT_TRUE(ProfileWriteBatch(file, {{"C", "c", "3"},
                                       {"New", "n", "1"},
                                       {"b", "B", "2"},
                                       {"A", "x", "new"},
                                       {"NEW", "m", "2"},
                                       {"a", "A", "9"}}));
  // In A the edit of a gives 9 and x follows it. The key b keeps the file's spelling though the
  // edit says B. "New" and "NEW" become a single section under the first spelling, with n and m in
  // the order of the edits.
  EXPECT_EQ(folder.Read("s.txt"),
            "; head\r\n[A]\r\na=9\r\nx=new\r\n[B]\r\nb=2\r\n[a]\r\na=old twin\r\n[C]\r\nc=3\r\n"
            "[New]\r\nn=1\r\nm=2\r\n");
  // Applied in memory the same way.
  EXPECT_EQ(ApplyProfileEdits(before, {{"C", "c", "3"},
                                       {"New", "n", "1"},
                                       {"b", "B", "2"},
                                       {"A", "x", "new"},
                                       {"NEW", "m", "2"},
                                       {"a", "A", "9"}}),
            folder.Read("s.txt"));
}

// A lookup reads the file in blocks: a line may lie across the end of a block,
// a line break may be split between two blocks, and a line may be longer than a
// block. Every layout reads as the whole file does.
struct BlockCase {
  const char* name;
  // The loop in the test fills up to this offset, so it decides where the [Wanted] header begins
  // when it is larger than the text before it.
  size_t padding;  // bytes of comment lines before the wanted section
  const char* eol;
  size_t longLine;  // a value this long in a section before, 0 for none
};

class ProfileBlockReadTest : public testing::TestWithParam<BlockCase> {};

TEST_P(ProfileBlockReadTest, ReadsAsTheWholeFileDoes) {
  const BlockCase& c = GetParam();
  const std::string eol = c.eol;
  // The section before the wanted one holds the long value, so a lookup has to get past that line
  // to reach its goal.
  std::string text = "[Before]" + eol + "k=" + std::string(c.longLine, 'x') + eol;
  while (text.size() + 3 + eol.size() <= c.padding) text += ";" + std::string(1, 'p') + eol;
  // The comment lines rarely end exactly at the wanted offset, so spaces fill the rest; blanks
  // before a header are ignored. The comparison comes first because the sizes are unsigned: with a
  // padding of 0 the subtraction would wrap to a huge number.
  text += std::string(c.padding > text.size() ? c.padding - text.size() : 0, ' ');
  // The key named "key" appears again in [After] with another value, so a lookup that ran past the
  // end of its section or started too late would return the wrong one.
  text += "[Wanted]" + eol + "first=1" + eol + "key=found it" + eol + "[After]" + eol + "key=after" + eol;
  TempFolder folder;
  const std::string file = folder.Write("big.ini", text);
  EXPECT_EQ(ProfileRead(file, "wanted", "KEY"), "found it");
  EXPECT_EQ(ProfileRead(file, "After", "key"), "after");
  // "after" occurs here as a section name and as a value, but not as a key of this section, so the
  // search must end empty.
  EXPECT_EQ(ProfileRead(file, "Wanted", "after"), "");
  // The expected value is cut in the same way: 150000 characters shrink to kProfileValueLimit, and
  // a length of 0 gives an empty value.
  EXPECT_EQ(ProfileRead(file, "Before", "k"), FirstChars(std::string(c.longLine, 'x'), kProfileValueLimit));
  // The snapshot serves as the reference for what the lookup by blocks must return.
  EXPECT_EQ(ProfileLookup(file, "Wanted", "key"), ProfileSnapshot::Load(file).Lookup("Wanted", "key"));
}

// With blocks of 65536 bytes, a header at 65532 is split into "[Wan" and "ted]". One at 65527 ends
// at 65534, which puts CR at 65535 and LF into the next block. From 65522, the line after the
// header starts at 65531, so "first" ends one block and "=1" begins the next. The offsets depend
// on the length of "[Wanted]" and must be worked out again if the text changes.
INSTANTIATE_TEST_SUITE_P(Layouts, ProfileBlockReadTest,
                         testing::Values(BlockCase{"small_file", 0, "\r\n", 0},
                                         // The header line begins just before the end of the first block.
                                         BlockCase{"header_across_blocks", 65536 - 4, "\r\n", 0},
                                         // CR the last byte of a block, LF the first of the next.
                                         BlockCase{"line_break_across_blocks", 65536 - 9, "\r\n", 0},
                                         BlockCase{"key_across_blocks", 65536 - 14, "\n", 0},
                                         BlockCase{"cr_only_lines", 65536 * 2 - 5, "\r", 0},
                                         BlockCase{"line_longer_than_a_block", 200000, "\r\n", 150000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileWrite, FailedReplaceLeavesOldFileWhole) {
  TempFolder folder;
  // This file plays two parts: it stands where a folder would be needed for the failing write, and
  // it is the target of the successful one afterwards.
  std::string file = folder.Write("sub/a.ini", "[S]\r\nk=old\r\n");
  // A write whose folder is a file cannot even make its temporary file; it must
  // fail without touching anything (this also holds when running as root).
  EXPECT_FALSE(ProfileWrite(folder.File("sub/a.ini/x.ini"), "S", "k", "new"));
  EXPECT_EQ(folder.Read("sub/a.ini"), "[S]\r\nk=old\r\n");
  // And no temporary file is left behind in the folder.
  ASSERT_TRUE(ProfileWrite(file, "S", "k", "new"));
  // One entry means that the failed write and the successful one both cleaned up after themselves.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.File("sub"))) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(ProfileWrite, ReadOnlyFolderKeepsTheFile) {
  TempFolder folder;
  std::string file = folder.Write("ro/a.ini", "[S]\r\nk=old\r\n");
  chmod(folder.path().c_str(), 0755);
  // Without write permission on the folder no temporary file can be created in it and nothing can
  // be renamed, whatever the rights of the file are.
  chmod(folder.File("ro").c_str(), 0555);
  // The file is writable for everyone, so the failure cannot be blamed on its own mode. A fallback
  // that wrote into the file directly would succeed and be caught here.
  chmod(file.c_str(), 0666);
  EXPECT_TRUE(test::AsUserWithoutRights([&] { return !ProfileWrite(file, "S", "k", "new"); }))
      << "the write into a read-only folder succeeded";
  chmod(folder.File("ro").c_str(), 0755);
  // The value is read back after the folder's rights have been restored, to show that the refused
  // write did not change it.
  EXPECT_EQ(ProfileRead(file, "S", "k"), "old");
}

// A write reads the file first and keeps its other keys; a file that is there but
// cannot be read must not be replaced by the new key alone.
TEST(ProfileWrite, UnreadableFileIsLeftAsItWas) {
  TempFolder folder;
  std::string file = folder.Write("a.ini", "[Script]\r\nFormTitle=Form\r\n[Settings]\r\nk=old\r\n");
  // The folder is open to everyone, so the other user could create a temporary file and rename it
  // over this one. Only the failed read stands in the way.
  chmod(folder.path().c_str(), 0777);
  // Mode 0222 allows writing but not reading, which separates this case from a file that is simply
  // write-protected.
  chmod(file.c_str(), 0222);
  EXPECT_TRUE(test::AsUserWithoutRights([&] { return !ProfileWrite(file, "Settings", "k", "new"); }))
      << "the unreadable file was replaced";
  // Reading is allowed again so that the content can be compared.
  chmod(file.c_str(), 0644);
  EXPECT_EQ(folder.Read("a.ini"), "[Script]\r\nFormTitle=Form\r\n[Settings]\r\nk=old\r\n");
}

TEST(ProfileWrite, EntryThatCannotBeOpenedIsNotReplaced) {
  TempFolder folder;
  std::string file = folder.File("loop.ini");
  // Opening the link fails with ELOOP, not with the error for a missing file. A write that took
  // the failure for "no file yet" would start an empty profile and replace the link.
  std::filesystem::create_symlink("loop.ini", file);  // opening it loops
  FileResult result = ProfileWrite(file, "S", "k", "v");
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error.empty());
  // is_symlink examines the entry without following it, so it works on a link that leads back to
  // itself.
  EXPECT_TRUE(std::filesystem::is_symlink(file));
}

}  // namespace
}  // namespace qv
