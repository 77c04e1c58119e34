// The savepoint file: what it is written as reads back the same, whatever the page
// holds, and bytes that are no savepoint are refused rather than half read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/Savepoint.h"

namespace qv::test {
namespace {

// Each value holds something the text form could lose: line breaks and a tab, text that already
// begins with the escape mark, quotes, an empty value, and keys with a further part after the
// field number. The title carries quotes and the script path a blank for the same reason.
Savepoint PageThree() {
  Savepoint s;
  s.session = {true, "/home/ada/forms/desk move.qvm", "Desk \"Move\"", 3, 2, "12/16/26 7:00:00 PM"};
  s.values = {{"Page3.23", "True"},
              {"Page3.24", "False"},
              {"Page3.17", "first line\r\nsecond line\r\n\tindented"},
              {"Page3.18", "@qv:looks escaped"},
              {"Page3.19", "'quoted'"},
              {"Page3.20", ""},
              {"Page3.40.Text", "typed, not chosen"},
              {"Page3.78.1", std::string(64, 'a') + " 12 scan.pdf"}};
  return s;
}

// The optional is asserted first, since reading through an empty one is undefined. Comparing the
// values as a whole checks their order as well as their text.
TEST(Savepoint, ReadsBackWhatWasWritten) {
  const Savepoint written = PageThree();
  const std::optional<Savepoint> read = ParseSavepoint(SavepointText(written));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->session.unsent);
  EXPECT_EQ(read->session.script, written.session.script);
  EXPECT_EQ(read->session.title, written.session.title);
  EXPECT_EQ(read->session.page, 3);
  EXPECT_EQ(read->session.choice, 2);
  EXPECT_EQ(read->session.saved, written.session.saved);
  EXPECT_EQ(read->values, written.values);
}

// Page=3 picks the section [Page 3], and within it a key must begin with Page3 in any case,
// followed by a field number. Page2.17 fails on the prefix and Page3.x on the number, the second
// Page3.17 loses to the first, and [Page 2] is passed over. A kept key stays as it was spelled, so
// page3.5 is expected in lower case.
TEST(Savepoint, KeepsOnlyTheValuesOfItsOwnPage) {
  const std::string text =
      "[Savepoint]\r\nPage=3\r\nChoice=0\r\n[Page 3]\r\nPage3.17=kept\r\nPage2.17=other page\r\n"
      "Page3.x=no field\r\nPage3.17=second line of a key\r\nFormTitle=not a value\r\npage3.5=any case\r\n"
      "Page3.78.=no record\r\nPage3.78.x=no record\r\nPage3.78.1.2=no record\r\n"
      "[Page 2]\r\nPage2.33=not shown\r\n";
  const std::optional<Savepoint> read = ParseSavepoint(text);
  ASSERT_TRUE(read);
  const std::vector<std::pair<std::string, std::string>> expected = {{"Page3.17", "kept"},
                                                                     {"page3.5", "any case"}};
  EXPECT_EQ(read->values, expected);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The bytes are a std::string because they may hold zero bytes.
struct Garbage {
  const char* name;
  std::string bytes;
};
// GoogleTest finds this by the argument's type; a failing row then shows its name instead of raw
// bytes.
void PrintTo(const Garbage& g, std::ostream* os) { *os << g.name; }

class SavepointGarbage : public testing::TestWithParam<Garbage> {};

TEST_P(SavepointGarbage, IsNoSavepoint) { EXPECT_FALSE(ParseSavepoint(GetParam().bytes)); }

// Most rows spoil one thing in a file that would otherwise do, so a refusal points at that check.
// BinaryNoise passes its length because a literal starting with a zero byte would otherwise make
// an empty string. TooLarge is well formed, so only its value of 2 MiB can be the cause.
INSTANTIATE_TEST_SUITE_P(
    Bytes, SavepointGarbage,
    testing::Values(Garbage{"Empty", ""}, Garbage{"NoHeader", "[Page 3]\r\nPage3.17=x\r\n"},
                    Garbage{"NoPage", "[Savepoint]\r\nChoice=1\r\n"},
                    Garbage{"PageZero", "[Savepoint]\r\nPage=0\r\nChoice=0\r\n"},
                    Garbage{"PageNegative", "[Savepoint]\r\nPage=-4\r\nChoice=0\r\n"},
                    Garbage{"PageTooLarge", "[Savepoint]\r\nPage=40000\r\nChoice=0\r\n"},
                    Garbage{"PageNotANumber", "[Savepoint]\r\nPage=3x\r\nChoice=0\r\n"},
                    Garbage{"ChoiceOutOfRange", "[Savepoint]\r\nPage=3\r\nChoice=7\r\n"},
                    Garbage{"NoChoice", "[Savepoint]\r\nPage=3\r\n"},
                    Garbage{"BinaryNoise", std::string("\x00\xff\xfe[Savepoint\x01=\x80", 12)},
                    Garbage{"TooLarge", "[Savepoint]\r\nPage=3\r\nChoice=0\r\n[Page 3]\r\nPage3.17=" +
                                            std::string(2 * 1024 * 1024, 'x') + "\r\n"}),
    [](const testing::TestParamInfo<Garbage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
