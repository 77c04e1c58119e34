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
  std::string today;                     // YYYY-MM-DD
  char decimal = '.';                    // the locale's decimal separator, taken as well as "."
  static RuleContext Now(Clock* clock);  // the clock's day (the system's without one), the locale's separator
};

// The sentence that asks for a value that keeps the rule; nothing when `value`
// keeps it. An empty value keeps every rule: whether a field may stay empty is
// for its required mark to say. The author's message, when the form gives one,
// stands for every way the value can break the rule.
std::optional<std::string> RuleProblem(const FieldRule& rule, std::string_view value,
                                       const RuleContext& context);

// A date bound as a rule writes it (YYYY-MM-DD, today, today+N, today-N) as
// YYYY-MM-DD; nothing when it is none of these.
std::optional<std::string> DateBound(std::string_view written, const std::string& today);
// A number as a rule writes its bounds ("12.5", "-3"); nothing when it is none.
std::optional<double> NumberBound(std::string_view written);
// Whether a pattern can be used; the reason when it cannot.
std::optional<std::string> PatternProblem(const std::string& pattern);

}  // namespace qv
