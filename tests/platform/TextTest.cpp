/*
 * Checks the text helpers against literal bytes: reading numbers, changing letter case, splitting
 * and decoding text, trimming blanks, finding line breaks and making identifiers. Small rules are
 * checked directly, larger ones through tables whose rows carry an input and the expected result.
 * Case changes and the line break search are also run over shifted positions, because a fault in
 * code that takes several bytes at a time may show only at certain offsets. Conversions between
 * encodings are run back again where the input allows it. The tests share no state and can run in
 * any order.
 */
#include "platform/Text.h"

#include <gtest/gtest.h>

#include "support/RowName.h"

namespace qv {
namespace {

// Blanks and a sign may come first, and reading stops at the first character that no longer fits:
// "  -3.5xyz" gives -3.5. An exponent counts, so "1e3" is 1000. Text without a leading number
// gives 0, the same as a real zero.
TEST(Text, LeadingNumber) {
  EXPECT_EQ(LeadingNumber("12"), 12);
  EXPECT_EQ(LeadingNumber("  -3.5xyz"), -3.5);
  EXPECT_EQ(LeadingNumber("5abc"), 5);
  EXPECT_EQ(LeadingNumber("x"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber("1e3"), 1000);
  EXPECT_EQ(LeadingNumber(".5"), 0.5);
}

// A tie goes to the even neighbour, so 2.5 and 3.5 give 2 and 4, while 2.6 is no tie and gives 3.
// LeadingInt16 rounds the same way; 40000 is past the 16-bit limit of 32767 and gives 0, not the
// nearest limit.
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
  // Empty where the text as a whole is no number in range, which keeps a refusal apart from a real
  // 0.
  std::optional<int16_t> expected;
};
// GoogleTest finds this by the argument's type and prints the quoted text in a failure message
// instead of the struct's raw bytes.
void PrintTo(const WholeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
class WholeInt16Test : public testing::TestWithParam<WholeCase> {};
// Unlike LeadingNumber, text left over after the number refuses the whole input: "3 pages" gives
// nothing. Blanks around it are allowed, and fractions round half to even.
TEST_P(WholeInt16Test, ConvertsOnlyWholeNumbers) {
  EXPECT_EQ(WholeInt16(GetParam().text), GetParam().expected);
}
// The texts cannot serve as test names, being empty or holding blanks and points, so RowName makes
// one from the index and the text.
INSTANTIATE_TEST_SUITE_P(Cases, WholeInt16Test,
                         testing::Values(WholeCase{"3", 3}, WholeCase{" 3 ", 3}, WholeCase{"2.6", 3},
                                         WholeCase{"2.5", 2}, WholeCase{"3 pages", std::nullopt},
                                         WholeCase{"40000", std::nullopt}, WholeCase{"32767", 32767},
                                         WholeCase{"", std::nullopt}, WholeCase{"0x10", std::nullopt},
                                         WholeCase{"nan", std::nullopt}),
                         [](const auto& info) { return test::RowName(info.index, info.param.text); });

// Every ASCII character and the Latin letters at each place of a text long enough
// to be changed several bytes at a time, against a rule written here character by character.
TEST(Text, CaseOfEveryCharacterAtEveryPlace) {
  // All 127 ASCII characters but NUL, in order, so the neighbours of the letters, such as '@',
  // '[', '`' and '{', are seen to stay unchanged.
  std::string ascii;
  for (int c = 1; c < 0x80; ++c) ascii += static_cast<char>(c);
  // The plain rule to compare with. Bytes from 0x80 up lie outside 'a' to 'z' and pass through
  // whether char is signed or not.
  auto upper = [](std::string t) {
    for (char& c : t)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return t;
  };
  auto lower = [](std::string t) {
    for (char& c : t)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return t;
  };
  // Leads of 0 to 8 bytes move each character through every offset of an eight-byte word.
  for (size_t lead = 0; lead < 9; ++lead) {
    const std::string pad(lead, 'q');
    EXPECT_EQ(ToUpper(pad + ascii), upper(pad + ascii)) << lead;
    EXPECT_EQ(ToLower(pad + ascii), lower(pad + ascii)) << lead;
    // A two-byte letter after ASCII words, and ASCII after it.
    const std::string latin = pad + "abcdefgh\xC3\xA9ijklmnopqrstuvwxyz";
    // The two letters differ only in their second byte, A9 against 89, so a change that works on
    // single bytes must not disturb the lead byte C3 or the ASCII on either side.
    EXPECT_EQ(ToUpper(latin), upper(pad) + "ABCDEFGH\xC3\x89IJKLMNOPQRSTUVWXYZ") << lead;
    std::string appended = "[ ";
    // What the string already holds must stay as it is; only the added part is raised.
    AppendUpper(appended, pad + ascii);
    EXPECT_EQ(appended, "[ " + upper(pad + ascii)) << lead;
  }
}

TEST(Text, CaseOfAsciiAndLatinLetters) {
  EXPECT_EQ(ToUpper("Service desk \xC3\xA9t\xC3\xA9"), "SERVICE DESK \xC3\x89T\xC3\x89");
  EXPECT_EQ(ToLower("Unknown RECIPIENT"), "unknown recipient");
  // Names in a profile file: only the ASCII letters change.
  EXPECT_EQ(UpperAscii("Email Section \xC3\xA9t\xC3\xA9"), "EMAIL SECTION \xC3\xA9T\xC3\xA9");
}

struct SplitCase {
  const char* name;
  std::string_view text;
  // Flattened into pairs so that one comparison covers texts, breaks and their number. A last line
  // without a break has an empty second half.
  std::vector<std::string> lines;  // each line's text, then its break
};
class SplitLinesTest : public testing::TestWithParam<SplitCase> {};
TEST_P(SplitLinesTest, KeepsEachLinesBreakApart) {
  std::vector<std::string> got;
  for (const TextLine& line : SplitLines(GetParam().text)) {
    got.emplace_back(line.content);
    got.emplace_back(line.eol);
  }
  EXPECT_EQ(got, GetParam().lines);
}
// CR LF counts as one break but LF CR as two: "a\n\rb" gives "a" with LF, an empty line with CR,
// then "b" with none. A text that ends in a break gets no further empty line, and an empty text
// has no lines at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLinesTest,
    testing::Values(SplitCase{"empty", "", {}}, SplitCase{"no_break", "Name=Ann", {"Name=Ann", ""}},
                    SplitCase{"crlf", "a\r\nb\r\n", {"a", "\r\n", "b", "\r\n"}},
                    SplitCase{"lone_cr_and_lf", "a\rb\nc", {"a", "\r", "b", "\n", "c", ""}},
                    SplitCase{"lf_cr_is_two_breaks", "a\n\rb", {"a", "\n", "", "\r", "b", ""}},
                    SplitCase{"empty_lines_kept", "\r\n\r\na", {"", "\r\n", "", "\r\n", "a", ""}}),
    test::ByName());

TEST(Text, Utf8AndWindows1252) {
  EXPECT_TRUE(IsValidUtf8("plain \xE2\x82\xAC"));
  EXPECT_FALSE(IsValidUtf8("caf\xE9"));
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE2\x82"));      // cut short
  EXPECT_EQ(Cp1252ToUtf8("\x80\x93\xE9"), "\xE2\x82\xAC\xE2\x80\x9C\xC3\xA9");
  // Six bytes but three characters, of one, two and three bytes. Cutting to two characters
  // therefore keeps three bytes and never splits a letter.
  EXPECT_EQ(CharCount("a\xC3\xA9\xE2\x82\xAC"), 3u);
  EXPECT_EQ(FirstChars("a\xC3\xA9\xE2\x82\xAC", 2), "a\xC3\xA9");
}

struct Cp1252Case {
  const char* name;
  const char* utf8;
  std::optional<std::string> bytes;  // nothing: no Windows-1252 byte for a character
};
void PrintTo(const Cp1252Case& c, std::ostream* os) { *os << c.name; }
class Utf8ToCp1252Test : public testing::TestWithParam<Cp1252Case> {};
TEST_P(Utf8ToCp1252Test, GivesTheBytesOrNothing) {
  EXPECT_EQ(Utf8ToCp1252(GetParam().utf8), GetParam().bytes);
  // Only text that could be converted has bytes to send back; the return trip shows that nothing
  // was lost or swapped.
  if (GetParam().bytes) {
    EXPECT_EQ(Cp1252ToUtf8(*GetParam().bytes), GetParam().utf8);
  }
}
// One character without a byte refuses the whole text. Bytes 81 and 9D are unassigned in
// Windows-1252 and stand for the control characters of the same number, so they survive both ways.
// U+0085 has no such place, since byte 85 is the ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToCp1252Test,
    testing::Values(Cp1252Case{"ascii", "Desk lamp", "Desk lamp"},
                    Cp1252Case{"latin1", "Jos\xC3\xA9 \xC3\xBF", "Jos\xE9 \xFF"},
                    Cp1252Case{"euro_and_quotes", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D", "\x80 \x93x\x94"},
                    Cp1252Case{"unassigned_byte_comes_back", "\xC2\x81\xC2\x9D", "\x81\x9D"},
                    Cp1252Case{"greek_has_no_byte", "\xCE\xA9", std::nullopt},
                    Cp1252Case{"c1_control_whose_byte_is_taken", "\xC2\x85", std::nullopt},
                    Cp1252Case{"not_utf8", "\xE9", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct Utf16Case {
  const char* name;
  std::string bytes;
  bool bigEndian;
  const char* utf8;
};
void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }
class Utf16Test : public testing::TestWithParam<Utf16Case> {};
// By default an unpaired surrogate turns into the replacement character, which could not be turned
// back. The third argument keeps it, so the return trip gives the same bytes. For the three bytes
// of "A\0B" the comparison covers the first two.
TEST_P(Utf16Test, DecodesAndKeepsEveryUnit) {
  const Utf16Case& c = GetParam();
  EXPECT_EQ(Utf16ToUtf8(c.bytes, c.bigEndian), c.utf8);
  // Kept unpaired surrogates give back the very same bytes (an odd byte excepted).
  std::string even = c.bytes.substr(0, c.bytes.size() - c.bytes.size() % 2);
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(c.bytes, c.bigEndian, true), c.bigEndian), even);
}
// The lengths are given because the texts hold NUL bytes, at which a plain literal would end. One
// literal is split before "A", as \xD8A would otherwise be read as a single escape. The units D83D
// and DE00 together make U+1F600, four bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Test,
    testing::Values(Utf16Case{"le_ascii_and_euro", std::string("A\0\xAC\x20", 4), false, "A\xE2\x82\xAC"},
                    Utf16Case{"be_ascii_and_euro", std::string("\0A\x20\xAC", 4), true, "A\xE2\x82\xAC"},
                    Utf16Case{"le_surrogate_pair", std::string("\x3D\xD8\x00\xDE", 4), false,
                              "\xF0\x9F\x98\x80"},
                    Utf16Case{"unpaired_surrogate_read_as_replacement",
                              std::string("\x00\xD8"
                                          "A\0",
                                          4),
                              false,
                              "\xEF\xBF\xBD"
                              "A"},
                    Utf16Case{"odd_last_byte_ignored", std::string("A\0B", 3), false, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each line is judged alone: a line that is valid UTF-8 stays, and one that is not is read as
// Windows-1252, so a file of mixed origin keeps its letters. A byte order mark settles the
// encoding of the whole text and is dropped. The line breaks come through unchanged.
TEST(Text, FileTextIsDecodedLineByLine) {
  EXPECT_EQ(DecodeFileText("a=\xC3\xBC\nb=\xFC\r\nc=\xE2\x82\xAC\rd=\x80"),
            "a=\xC3\xBC\nb=\xC3\xBC\r\nc=\xE2\x82\xAC\rd=\xE2\x82\xAC");
  EXPECT_EQ(DecodeFileText("\xEF\xBB\xBFk=\xC3\xBC"), "k=\xC3\xBC");
  EXPECT_EQ(DecodeFileText(std::string("\xFF\xFEk\0=\0\xFC\0", 8)), "k=\xC3\xBC");
  EXPECT_EQ(DecodeFileText(std::string("\xFE\xFF\0k\0=\0\xFC", 8)), "k=\xC3\xBC");
}

// Only spaces at the two ends go. A newline stops the trimming, so the space inside " \na\n " is
// taken and the newlines stay.
TEST(Text, TrimBlanksKeepsOtherWhitespace) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks(" \na\n "), "\na\n");
  EXPECT_EQ(TrimBlanks("   "), "");
}

// The break finder passes over whole blocks of bytes at a time; a break must be
// found at every place of a block and after every start, among bytes that differ
// from CR or LF by one bit, which a careless block test takes for a break.
struct LineBreakCase {
  const char* name;
  char filler;
};

class FindLineBreakTest : public testing::TestWithParam<LineBreakCase> {};

TEST_P(FindLineBreakTest, FindsTheFirstBreakFromAnyStart) {
  // 41 is two blocks of 16 and nine bytes over, so both the block steps and the tail are used.
  constexpr size_t kLength = 41;  // more than two blocks of 16 and a tail
  const std::string plain(kLength, GetParam().filler);
  // The start may equal the length; there is nothing left to search then, and the answer is npos.
  for (size_t from = 0; from <= kLength; ++from) {
    EXPECT_EQ(FindLineBreak(plain, from), std::string_view::npos) << "from " << from;
  }
  for (char brk : {'\n', '\r'}) {
    for (size_t at = 0; at < kLength; ++at) {
      std::string text = plain;
      text[at] = brk;
      // The later break is of the other kind, so a search that looks for one kind first would
      // report the wrong place.
      if (at + 9 < kLength) text[at + 9] = brk == '\n' ? '\r' : '\n';  // a later break is not the first
      for (size_t from = 0; from <= at; ++from) {
        ASSERT_EQ(FindLineBreak(text, from), at) << "break " << int(brk) << " at " << at << " from " << from;
      }
      // From place 32 on no second break fits into the 41 bytes, so a search that starts behind
      // the first one must find nothing.
      if (at + 9 >= kLength) {
        for (size_t from = at + 1; from <= kLength; ++from) {
          ASSERT_EQ(FindLineBreak(text, from), std::string_view::npos) << "past " << at << " from " << from;
        }
      }
    }
  }
  // Only the bytes of the view count, not what follows them in memory.
  const std::string longer = plain + "\n";
  EXPECT_EQ(FindLineBreak(std::string_view(longer).substr(0, kLength)), std::string_view::npos);
}

// The vertical tab 0B is LF with one bit changed and the form feed 0C is CR with one; 8A and 8D
// are the two breaks with the top bit set.
INSTANTIATE_TEST_SUITE_P(Fillers, FindLineBreakTest,
                         testing::Values(LineBreakCase{"letters", 'x'}, LineBreakCase{"nul_bytes", '\0'},
                                         LineBreakCase{"tab", '\t'}, LineBreakCase{"vertical_tab", '\v'},
                                         LineBreakCase{"form_feed", '\f'}, LineBreakCase{"shift_out", '\x0E'},
                                         LineBreakCase{"high_byte_over_lf", '\x8A'},
                                         LineBreakCase{"high_byte_over_cr", '\x8D'},
                                         LineBreakCase{"all_bits", '\xFF'}),
                         test::ByName());

}  // namespace
}  // namespace qv

namespace qv {
namespace {

struct IdentifierCase {
  std::string name, label, identifier;
};
void PrintTo(const IdentifierCase& c, std::ostream* os) { *os << c.name; }
class AsciiIdentifiers : public ::testing::TestWithParam<IdentifierCase> {};

TEST_P(AsciiIdentifiers, LabelsBecomeIdentifiers) {
  EXPECT_EQ(AsciiIdentifier(GetParam().label), GetParam().identifier);
}

// A run of other characters becomes one underscore, so " / " in "Office / room" leaves just one,
// and none is left at the end. A leading digit gets an "f" in front, accents fall away and ß
// becomes "ss". A label with nothing usable gives an empty identifier, which the caller must
// expect.
INSTANTIATE_TEST_SUITE_P(Labels, AsciiIdentifiers,
                         ::testing::Values(IdentifierCase{"Plain", "Name", "name"},
                                           IdentifierCase{"Separators", "Office / room", "office_room"},
                                           IdentifierCase{"Dash", "E-mail", "e_mail"},
                                           IdentifierCase{"Trailing", "Phone?", "phone"},
                                           IdentifierCase{"LeadingDigit", "2nd floor", "f2nd_floor"},
                                           IdentifierCase{"Accents", "Zoë Müller, Straße",
                                                          "zoe_muller_strasse"},
                                           IdentifierCase{"NothingUsable", "***", ""}),
                         test::ByName());

}  // namespace
}  // namespace qv
