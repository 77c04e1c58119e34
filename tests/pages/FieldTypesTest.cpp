// What a typed field takes: a table of values per type, with the edges that
// catch a wrong parse (leap days, days counted from today, the locale's comma).
#include <gtest/gtest.h>

#include "pages/FieldTypes.h"

namespace qv::test {
namespace {

using Type = FieldRule::Type;

struct TypedCase {
  std::string name;
  FieldRule rule;
  std::string value;
  std::string expected;  // the sentence asked of the user; empty: the value keeps the rule
  char decimal = '.';
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

FieldRule Rule(Type type, std::string min = {}, std::string max = {}, std::string pattern = {},
               std::string message = {}) {
  return FieldRule{type, std::move(min), std::move(max), std::move(pattern), std::move(message)};
}

class TypedValues : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedValues, KeepTheRuleOrSayWhatIsWanted) {
  const TypedCase& c = GetParam();
  const RuleContext context{"2028-02-28", c.decimal};  // the day before a leap day
  EXPECT_EQ(RuleProblem(c.rule, c.value, context).value_or(""), c.expected);
}

const std::string kNumber = "Enter a number such as 12.5.";
const std::string kWhole = "Enter a whole number such as 12.";
const std::string kDate = "Enter a date such as 2027-01-31.";
const std::string kEmail = "Enter an e-mail address such as name@example.com.";

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedValues,
    ::testing::Values(
        TypedCase{"TextTakesAnything", Rule(Type::Text), "sometime in spring", ""},
        TypedCase{"EmptyKeepsEveryRule", Rule(Type::Email), "   ", ""},
        TypedCase{"NumberWithPoint", Rule(Type::Number), " 12.5 ", ""},
        TypedCase{"NumberWithTheLocalesComma", Rule(Type::Number), "12,5", "", ','},
        TypedCase{"NumberAsksInTheLocalesWay", Rule(Type::Number), "twelve", "Enter a number such as 12,5.",
                  ','},
        TypedCase{"GroupedDigitsAreNoNumber", Rule(Type::Number), "1,000", kNumber},
        TypedCase{"ExponentIsNoNumber", Rule(Type::Number), "1e3", kNumber},
        TypedCase{"TwoPointsAreNoNumber", Rule(Type::Number), "1.2.3", kNumber},
        TypedCase{"NumberBelowItsRange", Rule(Type::Number, "1", "10"), "0.5",
                  "Enter a number from 1 to 10."},
        TypedCase{"NumberOnItsBound", Rule(Type::Number, "1", "10"), "10", ""},
        TypedCase{"WholeNumberWithAFraction", Rule(Type::Integer), "3.0", kWhole},
        TypedCase{"WholeNumberBelowANegativeMinimum", Rule(Type::Integer, "-5"), "-6",
                  "Enter a whole number of at least -5."},
        TypedCase{"WholeNumberAboveItsMaximum", Rule(Type::Integer, "", "99"), "+100",
                  "Enter a whole number of at most 99."},
        TypedCase{"LeapDay", Rule(Type::Date), "2028-02-29", ""},
        TypedCase{"NoLeapDay", Rule(Type::Date), "2027-02-29", kDate},
        TypedCase{"DateInAnotherFormat", Rule(Type::Date), "31/01/2027", kDate},
        TypedCase{"DateInWords", Rule(Type::Date), "sometime in spring", kDate},
        TypedCase{"DateBeforeTomorrow", Rule(Type::Date, "today+1"), "2028-02-28",
                  "Enter a date on or after 2028-02-29."},
        TypedCase{"DateCountedOverTheLeapDay", Rule(Type::Date, "today", "today+2"), "2028-03-02",
                  "Enter a date from 2028-02-28 to 2028-03-01."},
        TypedCase{"DateCountedBack", Rule(Type::Date, "", "today-365"), "2027-03-01",
                  "Enter a date on or before 2027-02-28."},
        TypedCase{"Email", Rule(Type::Email), "ann.smith@example.co.uk", ""},
        TypedCase{"EmailWithoutItsDomain", Rule(Type::Email), "not-an-email", kEmail},
        TypedCase{"EmailWithTwoAts", Rule(Type::Email), "a@b@example.com", kEmail},
        TypedCase{"EmailWithABlank", Rule(Type::Email), "ann smith@example.com", kEmail},
        TypedCase{"Phone", Rule(Type::Phone), "+44 (20) 7946-0018", ""},
        TypedCase{"PhoneInWords", Rule(Type::Phone), "call me",
                  "Enter a phone number such as +44 20 7946 0018."},
        TypedCase{"PatternMatchesTheWholeValue", Rule(Type::Pattern, "", "", "[A-Z]{2}[0-9]{4}"), "AB1234",
                  ""},
        TypedCase{"PatternFoundInsideIsNoMatch", Rule(Type::Pattern, "", "", "[A-Z]{2}[0-9]{4}"), "xAB1234",
                  "Enter the value in the form this field asks for."},
        TypedCase{"TheAuthorsMessageStandsForEveryFailure",
                  Rule(Type::Date, "today", "", "", "When is your first day? Enter it as 2028-04-01."),
                  "2028-01-01", "When is your first day? Enter it as 2028-04-01."}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return info.param.name; });

TEST(FieldTypes, NamesAreReadInAnyCaseAndBoundsThatAreNoneAreRefused) {
  EXPECT_EQ(FieldTypeNamed(" Date "), Type::Date);
  EXPECT_EQ(FieldTypeNamed("EMAIL"), Type::Email);
  EXPECT_FALSE(FieldTypeNamed("dat"));
  EXPECT_EQ(DateBound("today-0", "2028-02-28"), "2028-02-28");
  EXPECT_FALSE(DateBound("tomorrow", "2028-02-28"));
  EXPECT_FALSE(DateBound("today+x", "2028-02-28"));
  EXPECT_FALSE(NumberBound("ten"));
  EXPECT_TRUE(PatternProblem("[A-Z"));
  EXPECT_FALSE(PatternProblem("[A-Z]+"));
}

}  // namespace
}  // namespace qv::test
