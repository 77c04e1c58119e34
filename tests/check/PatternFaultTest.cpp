// Where a refused pattern goes wrong: each row names the character the author is
// pointed at, counted in bytes, and what is said of it.
#include <gtest/gtest.h>

#include "check/PatternFault.h"

namespace qv::check {
namespace {

// Each row pairs a refused pattern with the position and message FindPatternFault must give, and
// one parameterised test compares both. Positions in the rows count from 0 while the messages
// count from 1, so an "at" of 5 reads "character 6". A closing test feeds in patterns that must
// yield no fault.
struct FaultCase {
  std::string name, pattern;
  std::optional<size_t> at;
  std::string why;
};
// gtest finds this by argument type, so it has to stay in the namespace of FaultCase; a failing
// row then prints its name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class PatternFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PatternFaults, NameTheCharacter) {
  const FaultCase& c = GetParam();
  const std::optional<PatternFault> fault = FindPatternFault(c.pattern);
  // Has to be an ASSERT: the next two lines dereference the fault, which is empty when the pattern
  // is accepted.
  ASSERT_TRUE(fault) << "the pattern compiles";
  EXPECT_EQ(fault->at, c.at);
  EXPECT_EQ(fault->why, c.why);
}

// In "(a(b)(c" the groups at 0 and 5 both stay open, and the later one is reported. Row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternFaults,
    ::testing::Values(
        FaultCase{"InnermostGroupNeverClosed", "(a(b)(c", 5, "the \"(\" at character 6 is never closed"},
        FaultCase{"BracketClosedOnlyByAnEscape", "[a\\]", 0, "the \"[\" at character 1 is never closed"},
        FaultCase{"QuantifierAfterAnAlternative", "a|*b", 2,
                  "the \"*\" at character 3 has nothing before it to repeat"},
        FaultCase{"QuantifierOnALookahead", "(?=a)+", 5,
                  "the \"+\" at character 6 has nothing before it to repeat"},
        FaultCase{"QuantifierOnAWordBoundary", "\\b?", 2,
                  "the \"?\" at character 3 has nothing before it to repeat"},
        FaultCase{"BraceThatIsNoCount", "a{x}", 1,
                  "the \"{\" at character 2 starts no repeat count such as {2}, {2,} or {2,5}"},
        FaultCase{"CountThatCountsDown", "a{5,2}", 1, "the \"{5,2}\" at character 2 counts down"},
        FaultCase{"NamedGroup", "(?<year>[0-9]{4})", 0,
                  "the \"(?<\" at character 1 starts a kind of group that is not known; use (?: (?= or (?!"},
        FaultCase{"UnknownClass", "[[:letter:]]", 1,
                  "the \"[:letter:]\" at character 2 is no class such as [:digit:]"},
        FaultCase{"BackslashAtTheEnd", "ab\\", 2,
                  "the \"\\\" at character 3 ends the pattern and escapes nothing"},
        FaultCase{"BackReferenceFoundByTheLibrary", "(a)\\2b", 4,
                  "Back-reference index exceeds current sub-expression count. (at character 5)"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST(PatternFault, APatternThatCompilesHasNone) {
  // Near misses of the rows above: "[\]]" has a real bracket after the escaped one, "+?" and
  // "{2}{3}" stack repeats, and "x(?!y)" has a lookahead with no repeat on it.
  for (const char* pattern : {"", "[A-Z]{2}[0-9]{4}", "(?:ab|cd)+?", "[]a]", "a{2}{3}", "[\\]]", "x(?!y)"})
    EXPECT_FALSE(FindPatternFault(pattern)) << pattern;
}

}  // namespace
}  // namespace qv::check
