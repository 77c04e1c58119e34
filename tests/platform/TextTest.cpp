#include "platform/Text.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Text, LeadingNumber) {
  EXPECT_EQ(LeadingNumber("12"), 12);
  EXPECT_EQ(LeadingNumber("  -3.5xyz"), -3.5);
  EXPECT_EQ(LeadingNumber("5abc"), 5);
  EXPECT_EQ(LeadingNumber("x"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber("1e3"), 1000);
  EXPECT_EQ(LeadingNumber(".5"), 0.5);
}

TEST(Text, HalvesRoundToEven) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(LeadingInt16("4.5"), 4);
  EXPECT_EQ(LeadingInt16("40000"), 0);
}

struct WholeCase {
  const char* text;
  std::optional<int16_t> expected;
};
class WholeInt16Test : public testing::TestWithParam<WholeCase> {};
TEST_P(WholeInt16Test, ConvertsOnlyWholeNumbers) {
  EXPECT_EQ(WholeInt16(GetParam().text), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, WholeInt16Test,
                         testing::Values(WholeCase{"3", 3}, WholeCase{" 3 ", 3},
                                         WholeCase{"2.6", 3}, WholeCase{"2.5", 2},
                                         WholeCase{"3 pages", std::nullopt},
                                         WholeCase{"40000", std::nullopt},
                                         WholeCase{"32767", 32767}, WholeCase{"", std::nullopt},
                                         WholeCase{"0x10", std::nullopt},
                                         WholeCase{"nan", std::nullopt}));

TEST(Text, CaseOfAsciiAndLatinLetters) {
  EXPECT_EQ(ToUpper("Service desk \xC3\xA9t\xC3\xA9"), "SERVICE DESK \xC3\x89T\xC3\x89");
  EXPECT_EQ(ToLower("Unknown RECIPIENT"), "unknown recipient");
}

TEST(Text, Utf8AndWindows1252) {
  EXPECT_TRUE(IsValidUtf8("plain \xE2\x82\xAC"));
  EXPECT_FALSE(IsValidUtf8("caf\xE9"));
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));       // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));   // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE2\x82"));       // cut short
  EXPECT_EQ(Cp1252ToUtf8("\x80\x93\xE9"), "\xE2\x82\xAC\xE2\x80\x9C\xC3\xA9");
  EXPECT_EQ(CharCount("a\xC3\xA9\xE2\x82\xAC"), 3u);
  EXPECT_EQ(FirstChars("a\xC3\xA9\xE2\x82\xAC", 2), "a\xC3\xA9");
}

TEST(Text, TrimBlanksKeepsOtherWhitespace) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks(" \na\n "), "\na\n");
  EXPECT_EQ(TrimBlanks("   "), "");
}

}  // namespace
}  // namespace qv
