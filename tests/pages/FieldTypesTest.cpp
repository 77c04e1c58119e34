// What a typed field takes: a table of values per type, with the edges that
// catch a wrong parse (leap days, days counted from today, the locale's comma).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "pages/FieldTypes.h"

namespace qv::test {
namespace {

using Type = FieldRule::Type;

// One value checked against one rule. The separator and the date format come last and have
// defaults, so cases that need no locale leave them out.
struct TypedCase {
  std::string name;
  FieldRule rule;
  std::string value;
  std::string expected;  // the sentence asked of the user; empty: the value keeps the rule
  char decimal = '.';
  std::string dateFormat;
};
// Has to stay in the namespace of TypedCase for GoogleTest to find it; failures then show the case
// by name.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

// Builds a rule from only the parts a case needs. An empty min or max sets no bound on that side,
// and an empty message leaves the wording to RuleProblem. The strings are taken by value and moved
// into the rule.
FieldRule Rule(Type type, std::string min = {}, std::string max = {}, std::string pattern = {},
               std::string message = {}) {
  return FieldRule{type, std::move(min), std::move(max), std::move(pattern), std::move(message)};
}

class TypedValues : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedValues, KeepTheRuleOrSayWhatIsWanted) {
  const TypedCase& c = GetParam();
  // With today fixed here, today+1 is 2028-02-29 and today+2 is 2028-03-01, so the expected
  // sentences do not depend on the day the tests run.
  const RuleContext context{"2028-02-28", c.decimal, c.dateFormat};  // the day before a leap day
  // RuleProblem returns no value when the rule is kept; value_or turns that into the empty string
  // that such cases expect.
  EXPECT_EQ(RuleProblem(c.rule, c.value, context).value_or(""), c.expected);
}

// The sentences for rules without bounds. With bounds the sentence names them instead, as in
// "Enter a number from 1 to 10."
const std::string kNumber = "Enter a number such as 12.5.";
const std::string kWhole = "Enter a whole number such as 12.";
const std::string kDate = "Enter a date such as 2027-01-31.";
const std::string kEmail = "Enter an e-mail address such as name@example.com.";

// Blanks alone keep even the Email rule, so these rules never make a field required. Bounds are
// inclusive: 10 passes from 1 to 10. Dates are compared as days: 28.02.2028 in the German form is
// 2028-02-28, one day before today+1. Counting back 365 days from 2028-02-28 gives 2027-02-28, so
// 2027-03-01 is one day too late. The bounds in the sentences are written as ISO dates under any
// locale used here.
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
        TypedCase{"DateInTheLocalesForm", Rule(Type::Date), "29.2.2028", "", ',', "%d.%m.%Y"},
        TypedCase{"IsoDateUnderADayFirstLocale", Rule(Type::Date), "2027-01-31", "", ',', "%d.%m.%Y"},
        TypedCase{"LocaleDateComparedAsTheDayItNames", Rule(Type::Date, "today+1"), "28.02.2028",
                  "Enter a date on or after 2028-02-29.", ',', "%d.%m.%Y"},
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

// A value typed, what the store keeps of it, and what the field shows of that
// when the page comes back.
struct ValueCase {
  std::string name;
  Type type;
  // Each case brings its own locale, since the same text can be a value in one and not in another:
  // "12,5" is a number only where the comma is the separator.
  RuleContext context;
  // For example "5.1.2027" typed under the German form is stored as "2027-01-05" and shown as
  // "05.01.2027".
  std::string typed, stored, shown;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// Covers both directions, from the field to the store and back, with one table.
class StoredAndShownValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(StoredAndShownValues, AreThePlainFormAndTheLocalesForm) {
  const ValueCase& c = GetParam();
  const FieldRule rule = Rule(c.type);
  // The later checks use the text StoredValue really returned, not the expected one, so they test
  // the two functions as a pair.
  const std::string stored = StoredValue(rule, c.typed, c.context);
  EXPECT_EQ(stored, c.stored);
  EXPECT_EQ(ShownValue(rule, stored, c.context), c.shown);
  // What a field shows is stored as it was stored before: a page left again
  // unchanged changes nothing.
  EXPECT_EQ(StoredValue(rule, ShownValue(rule, stored, c.context), c.context), stored);
}

// The members are today's date, the decimal separator and the locale's date format, in that order.
const RuleContext kGerman{"2028-02-28", ',', "%d.%m.%Y"};
const RuleContext kAmerican{"2028-02-28", '.', "%m/%d/%Y"};
// The year has two digits in this format, yet dates are shown with four: "31/01/68" comes back as
// "31/01/2068". Shown with two digits, a year outside 1969 to 2068 would change its century at the
// next save.
const RuleContext kBritish{"2028-02-28", '.', "%d/%m/%y"};
// Without a date format only ISO dates are recognised.
const RuleContext kPlain{"2028-02-28", '.', ""};

// A value that can be read is brought to one plain form: "-,5" is stored as "-0.5" and shown as
// "-0,5", and "+12.50" loses its plus but keeps its last zero. A value that cannot be read, or
// that could mean two things, such as "1.000" for a German whole number, is kept as typed apart
// from the blanks around it, so no entry is lost or changed in meaning. A date format with a month
// name, or one cut short, is treated as if there were none.
INSTANTIATE_TEST_SUITE_P(
    Fields, StoredAndShownValues,
    ::testing::Values(
        ValueCase{"NumberWithTheLocalesComma", Type::Number, kGerman, "12,5", "12.5", "12,5"},
        ValueCase{"NumberWithAPointUnderACommaLocale", Type::Number, kGerman, "12.5", "12.5", "12,5"},
        ValueCase{"NumberLosesItsPlusAndBlanks", Type::Number, kPlain, "  +12.50 ", "12.50", "12.50"},
        ValueCase{"NumberStartingWithTheSeparator", Type::Number, kGerman, "-,5", "-0.5", "-0,5"},
        ValueCase{"NumberInWordsStaysAsTyped", Type::Number, kGerman, " zwölf ", "zwölf", "zwölf"},
        ValueCase{"NumberWithTwoCommasStaysAsTyped", Type::Number, kGerman, "1,2,3", "1,2,3", "1,2,3"},
        ValueCase{"GroupedNumberStaysAsTyped", Type::Number, kAmerican, "1,000", "1,000", "1,000"},
        ValueCase{"IntegerLosesItsPlus", Type::Integer, kGerman, "+100", "100", "100"},
        ValueCase{"IntegerGroupedWithAPointStaysAsTyped", Type::Integer, kGerman, "1.000", "1.000", "1.000"},
        ValueCase{"IntegerWithAFractionStaysAsTyped", Type::Integer, kGerman, "3,5", "3,5", "3,5"},
        ValueCase{"TextKeepsTheLocalesComma", Type::Text, kGerman, "12,5", "12,5", "12,5"},
        ValueCase{"IsoDateShownInTheLocalesForm", Type::Date, kGerman, "2027-01-31", "2027-01-31",
                  "31.01.2027"},
        ValueCase{"DateInTheLocalesFormWithShortParts", Type::Date, kGerman, "5.1.2027", "2027-01-05",
                  "05.01.2027"},
        ValueCase{"LeapDayInTheLocalesForm", Type::Date, kGerman, "29.02.2028", "2028-02-29", "29.02.2028"},
        ValueCase{"NoLeapDayStaysAsTyped", Type::Date, kGerman, "29.02.2027", "29.02.2027", "29.02.2027"},
        ValueCase{"IsoNoLeapDayStaysAsTyped", Type::Date, kGerman, "2027-02-29", "2027-02-29", "2027-02-29"},
        ValueCase{"MonthFirstLocale", Type::Date, kAmerican, "02/03/2027", "2027-02-03", "02/03/2027"},
        ValueCase{"DayFirstInAMonthFirstLocaleStaysAsTyped", Type::Date, kAmerican, "31/01/2027",
                  "31/01/2027", "31/01/2027"},
        ValueCase{"TwoDigitYearUpTo68IsThisCentury", Type::Date, kBritish, "31/01/68", "2068-01-31",
                  "31/01/2068"},
        ValueCase{"TwoDigitYearFrom69IsTheLastCentury", Type::Date, kBritish, "1/1/69", "1969-01-01",
                  "01/01/1969"},
        ValueCase{"ThreeDigitYearStaysAsTyped", Type::Date, kGerman, "31.01.202", "31.01.202", "31.01.202"},
        ValueCase{"AnotherSeparatorStaysAsTyped", Type::Date, kGerman, "31/01/2027", "31/01/2027",
                  "31/01/2027"},
        ValueCase{"TextAfterTheDateStaysAsTyped", Type::Date, kGerman, "31.01.2027 noon", "31.01.2027 noon",
                  "31.01.2027 noon"},
        ValueCase{"WithoutALocaleFormOnlyIsoIsADate", Type::Date, kPlain, "31.01.2027", "31.01.2027",
                  "31.01.2027"},
        ValueCase{"IsoDateWithoutALocaleForm", Type::Date, kPlain, " 2027-01-31 ", "2027-01-31",
                  "2027-01-31"},
        ValueCase{"DateFormatOfWordsIsNotUsed", Type::Date, RuleContext{"2028-02-28", '.', "%d %b %Y"},
                  "2027-01-31", "2027-01-31", "2027-01-31"},
        ValueCase{"DateFormatCutShortIsNotUsed", Type::Date, RuleContext{"2028-02-28", '.', "%d.%m.%"},
                  "31.01.2027", "31.01.2027", "31.01.2027"},
        ValueCase{"IsoNeedsItsLeadingZeros", Type::Date, kPlain, "2027-1-31", "2027-1-31", "2027-1-31"}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(FieldTypes, WithoutALocaleTheContextIsPlain) {
  // The tests run in the C library's "C" locale: a point, and ISO dates.
  const RuleContext context = RuleContext::Now(nullptr);
  EXPECT_EQ(context.decimal, '.');
  // The C locale does have a date form of its own, with the month first, but the context leaves it
  // out.
  EXPECT_EQ(context.dateFormat, "");
}

// The program takes the user's locale and then pins LC_NUMERIC to "C"; the
// separator must still be the user's. Runs where de_DE.UTF-8 is installed.
TEST(FieldTypes, TheUsersLocaleGivesItsSeparatorAndDateFormEvenWithNumbersPinned) {
  // With a null pointer setlocale only reports the current locale. The text it points to may be
  // overwritten by the next call, so it is copied.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const char* env = std::getenv("LC_ALL");
  // The value is copied before setenv can invalidate the pointer. From here on env only tells
  // whether the variable was set at all, which an empty copy could not.
  const std::string envBefore = env ? env : "";
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  // The empty name takes the locale from the environment just changed. On failure setlocale
  // returns null and leaves the locale as it was, so only the variable has to be put back.
  if (!std::setlocale(LC_ALL, "")) {
    env ? ::setenv("LC_ALL", envBefore.c_str(), 1) : ::unsetenv("LC_ALL");
    // GTEST_SKIP leaves the test at once, so the clean-up has to come before it.
    GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  }
  // Must follow the call for LC_ALL, which would set the numbers back to German. From here on the
  // C library itself reports a point, so a comma can only come from the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  const RuleContext context = RuleContext::Now(nullptr);
  // Locale and environment belong to the whole process. They are put back before the checks,
  // because other tests here count on the C locale.
  std::setlocale(LC_ALL, before.c_str());
  env ? ::setenv("LC_ALL", envBefore.c_str(), 1) : ::unsetenv("LC_ALL");
  EXPECT_EQ(context.decimal, ',');
  EXPECT_EQ(context.dateFormat, "%d.%m.%Y");
}

// The readers return no value for text they do not know, so a misspelt type or bound can be told
// from a real one.
TEST(FieldTypes, NamesAreReadInAnyCaseAndBoundsThatAreNoneAreRefused) {
  EXPECT_EQ(FieldTypeNamed(" Date "), Type::Date);
  EXPECT_EQ(FieldTypeNamed("EMAIL"), Type::Email);
  // A name has to be complete; the beginning of one is not enough.
  EXPECT_FALSE(FieldTypeNamed("dat"));
  // An offset of zero is allowed and gives today itself.
  EXPECT_EQ(DateBound("today-0", "2028-02-28"), "2028-02-28");
  EXPECT_FALSE(DateBound("tomorrow", "2028-02-28"));
  EXPECT_FALSE(DateBound("today+x", "2028-02-28"));
  EXPECT_FALSE(NumberBound("ten"));
  // The sense is the reverse of the checks above: PatternProblem returns something when the
  // pattern is bad and nothing when it can be used.
  EXPECT_TRUE(PatternProblem("[A-Z"));
  EXPECT_FALSE(PatternProblem("[A-Z]+"));
}

}  // namespace
}  // namespace qv::test
