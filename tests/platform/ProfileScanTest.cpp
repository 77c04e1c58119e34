// The one-pass scan of a profile text against the section reader it stands in
// for: the same headers in file order and, under each, the same key lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Profile.h"
#include "platform/ProfileScan.h"
#include "platform/Text.h"
#include "support/RowName.h"

namespace qv::test {
namespace {

// Literals with NULs inside keep every byte and no more.
using namespace std::string_literals;

// Each header as "[name]" and each key line under it as "name=value", the way
// ProfileSections reads them; key lines before the first header belong to no section.
std::vector<std::string> BySections(const std::string& text) {
  std::vector<std::string> lines;
  ProfileSections(text).ForEachSection([&](std::string_view name, std::string_view body) {
    lines.push_back("[" + std::string(name) + "]");
    for (std::string_view key, value; ProfileSections::NextKey(body, key, value);)
      lines.push_back(std::string(key) + "=" + std::string(value));
  });
  return lines;
}

// The same from the scan, with whether it stopped at a line that is not UTF-8.
std::vector<std::string> ByScan(std::string_view text, bool checkUtf8, bool* notUtf8 = nullptr) {
  std::vector<std::string> lines;
  ProfileScan scan(text, checkUtf8);
  std::string_view name, value;
  bool inSection = false;
  ProfileScan::Line line;
  while ((line = scan.Next(name, value)) == ProfileScan::Line::Header || line == ProfileScan::Line::Key) {
    if (line == ProfileScan::Line::Header) {
      inSection = true;
      lines.push_back("[" + std::string(name) + "]");
    } else if (inSection) {
      lines.push_back(std::string(name) + "=" + std::string(value));
    }
  }
  if (notUtf8) *notUtf8 = line == ProfileScan::Line::NotUtf8;
  return lines;
}

struct ScanCase {
  std::string name, text;
};
void PrintTo(const ScanCase& row, std::ostream* os) { *os << row.name; }

class ProfileScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ProfileScanTest, ReadsTheLinesAsTheSectionReaderDoes) {
  const std::string& bytes = GetParam().text;
  const std::string text = DecodeFileText(bytes);
  const std::vector<std::string> expected = BySections(text);
  EXPECT_EQ(ByScan(text, false), expected);
  // The bytes as read (a file with a byte-order mark is decoded first), checked on
  // the way: either the text itself, or a stop exactly when they are not all UTF-8.
  if (bytes.starts_with(kUtf8Bom)) return;
  bool notUtf8 = false;
  const std::vector<std::string> raw = ByScan(bytes, true, &notUtf8);
  EXPECT_EQ(notUtf8, !IsValidUtf8(bytes));
  if (!notUtf8) {
    EXPECT_EQ(raw, expected);
  }
}

TEST_P(ProfileScanTest, PassesOverKeysToTheNextHeader) {
  const std::string text = DecodeFileText(GetParam().text);
  std::vector<std::string> headers;
  for (const std::string& line : BySections(text))
    if (line.front() == '[') headers.push_back(line);
  std::vector<std::string> scanned;
  ProfileScan scan(text, false);
  for (std::string_view name; scan.NextHeader(name) == ProfileScan::Line::Header;)
    scanned.push_back("[" + std::string(name) + "]");
  EXPECT_EQ(scanned, headers);
}

const std::string kLong(150, 'x');

INSTANTIATE_TEST_SUITE_P(
    Texts, ProfileScanTest,
    ::testing::Values(
        ScanCase{"empty", ""}, ScanCase{"one header without break", "[A]"},
        ScanCase{"crlf lines", "[A]\r\nk=v\r\nl=w\r\n"}, ScanCase{"lf lines", "[A]\nk=v\nl=w\n"},
        ScanCase{"cr lines", "[A]\rk=v\rl=w\r"}, ScanCase{"mixed breaks", "[A]\r\n\r\nk=v\n\rl=w\r\r\nm=x"},
        ScanCase{"ends in cr", "[A]\r\nk=v\r"},
        ScanCase{"blanks around names and values", "  [ A b ]  \r\n \t k \v= \t v w \r\n"},
        ScanCase{"comments and lines without equals",
                 "[A]\r\n;k=v\r\n  ;x=y\r\nno equals\r\n=empty name\r\n"},
        ScanCase{"quoted values", "[A]\r\nk=\"v\"\r\nl='w'\r\nm=\"x'\r\nn=\"\r\n"},
        ScanCase{"header forms", "[A\r\nk=v\r\n[B]tail\r\n[ ]\r\n[]]\r\nl=w\r\n [C] ;x\r\n"},
        ScanCase{"keys before any header", "k=v\r\n[A]\r\nl=w\r\n"},
        ScanCase{"repeated sections and keys", "[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n[A]\r\nk=4\r\n"},
        ScanCase{"nul ends a line's text", "[A]\r\nk=v\0w\r\n\0l=x\r\nm\0=y\r\n[B\0]\r\nn=z\r\n"s},
        ScanCase{"nul before a header", "[A]\r\n\0[B]\r\nk=v\r\n"s},
        ScanCase{"windows-1252 line", "[A]\r\nk=Caf\xE9\r\n[B\xE9]\r\nl=w\r\n"},
        ScanCase{"utf-8 beyond ascii", "[Ä]\r\nk=Café ✓\r\n"},
        ScanCase{"utf-8 byte-order mark", "\xEF\xBB\xBF[A]\r\nk=v\r\n"},
        ScanCase{"long lines across blocks", "[A]\r\n" + kLong + "=" + kLong + "\r\nk" + kLong + "\r\n" +
                                                 kLong + "\r\n[" + kLong + "]\r\nl=" + kLong + "\xE9\r\n"},
        ScanCase{"equals far into a line", "[A]\r\nk" + std::string(70, ' ') + "=v\r\n"},
        ScanCase{"a break on a block's last byte",
                 "[A]\r\n" + std::string(57, 'k') + "=\r\n" + std::string(62, 'l') + "=\n\n[B]\r\nm=n"}),
    ByName{});

// Texts made of the pieces that matter, at random places against the blocks.
TEST(ProfileScan, ReadsMadeUpTextsAsTheSectionReaderDoes) {
  const std::vector<std::string> pieces = {"[A]",   "[ b ]", "[A",
                                           " [C]x", "k",     "K",
                                           "=",     " ",     "\t",
                                           "\v",    ";",     "\"",
                                           "'",     "v",     "\r\n",
                                           "\n",    "\r",    std::string(1, '\0'),
                                           "\xE9",  "é",     std::string(40, 'x'),
                                           "[",     "]"};
  std::mt19937 random(20270104);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    SCOPED_TRACE(::testing::PrintToString(text));
    const std::string decoded = DecodeFileText(text);
    ASSERT_EQ(ByScan(decoded, false), BySections(decoded));
    bool notUtf8 = false;
    const std::vector<std::string> raw = ByScan(text, true, &notUtf8);
    ASSERT_EQ(notUtf8, !IsValidUtf8(text));
    if (!notUtf8) {
      ASSERT_EQ(raw, BySections(decoded));
    }
  }
}

}  // namespace
}  // namespace qv::test
