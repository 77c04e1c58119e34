#pragma once
// Whether a value typed into a text field keeps the rule its form gives it, and
// what to ask of the user when it does not.
#include <optional>
#include <string>
#include <string_view>

#include "model/FieldRule.h"

namespace qv {

class Clock;

// The type a form names in F<n>TYPE<k> ("date", in any case); nothing for a name
// that is none of text, number, integer, date, email, phone and pattern.
std::optional<FieldRule::Type> FieldTypeNamed(std::string_view written);
inline constexpr const char* kFieldTypeNames[] = {"text",  "number", "integer", "date",
                                                  "email", "phone",  "pattern"};

// What the checks need of the moment and the place.
struct RuleContext {
  std::string today;   // YYYY-MM-DD
  char decimal = '.';  // the locale's decimal separator, taken as well as "."
  // The locale's numeric date as strftime writes it, built of %d (or %e), %m and
  // %Y (or %y) between fixed separators ("%d.%m.%Y"); empty: YYYY-MM-DD.
  std::string dateFormat;
  // The clock's day (the system's without one) and the C library's locale. The C
  // and POSIX locales, and a locale whose date is not plain numbers, give ISO dates.
  static RuleContext Now(Clock* clock);
};

// The sentence that asks for a value that keeps the rule; nothing when `value`
// keeps it. An empty value keeps every rule: whether a field may stay empty is
// for its required mark to say. The author's message, when the form gives one,
// stands for every way the value can break the rule.
std::optional<std::string> RuleProblem(const FieldRule& rule, std::string_view value,
                                       const RuleContext& context);

// What the store keeps of a value typed into a field, so that the data file and
// the mail carry one form whatever the locale: a number or integer as a plain
// decimal ("12,5" under a comma locale is "12.5"; a leading "+" goes, a leading
// separator gets its "0"), a date as YYYY-MM-DD (typed as YYYY-MM-DD or in the
// locale's numeric form, where a 2-digit year 00-68 is 20xx and 69-99 is 19xx).
// Blanks at both ends go. A value that does not read as its type stays as typed,
// for validation to name; every other type stays as typed.
std::string StoredValue(const FieldRule& rule, std::string_view typed, const RuleContext& context);
// What a field shows of a stored value: a plain decimal with the locale's
// separator, a YYYY-MM-DD date in the locale's numeric form with a 4-digit year.
// Anything else is shown as stored, so nothing the store holds is lost.
std::string ShownValue(const FieldRule& rule, std::string_view stored, const RuleContext& context);

// A date bound as a rule writes it (YYYY-MM-DD, today, today+N, today-N) as
// YYYY-MM-DD; nothing when it is none of these.
std::optional<std::string> DateBound(std::string_view written, const std::string& today);
// A number as a rule writes its bounds ("12.5", "-3"); nothing when it is none.
std::optional<double> NumberBound(std::string_view written);
// Whether a pattern can be used; the reason when it cannot.
std::optional<std::string> PatternProblem(const std::string& pattern);

}  // namespace qv
