/*
 * Checks what is typed in a field against the field's rule and converts values between their
 * typed, stored and shown forms. RuleContext::Now gathers the day, decimal separator and date
 * format the other steps work with. RuleProblem judges typed text, StoredValue turns it into a
 * form free of the locale (ISO date, decimal point), and ShownValue turns that back for the
 * screen. Text that cannot be read passes through both conversions unchanged, so the complaint has
 * to come from RuleProblem. A locale's date format is used for reading or showing only if
 * IsNumericDateFormat accepts it.
 */
#include "pages/FieldTypes.h"

#include <langinfo.h>

#include <charconv>
#include <chrono>
#include <clocale>
#include <cstring>
#include <regex>

#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/Translate.h"

namespace qv {
namespace {

using namespace std::chrono;

// Strict on purpose of storage: exactly ten characters with digits in the fixed places, so
// "2027-1-31" is refused. The final ok() turns away days the calendar lacks, such as 2027-02-30.
std::optional<year_month_day> IsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](size_t at, size_t length) -> std::optional<int> {
    int n = 0;
    for (size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (!y || !m || !d) return std::nullopt;
  const year_month_day date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

// The zero padding makes the texts of four-digit years sort in date order; RuleProblem relies on
// this when it compares dates as strings.
std::string IsoText(year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// A plain decimal: an optional sign, digits, and at most one separator followed by
// digits. No exponent and no grouping: "1,000" in a point locale is no number.
std::optional<double> Decimal(std::string_view text, char decimal, bool whole) {
  // With ',' as the separator, "12,5" and "12.5" both read as 12.5, while "1.000,5" ends up with
  // two points and is refused.
  std::string plain(text);
  if (decimal != '.')
    for (char& c : plain)
      if (c == decimal) c = '.';
  // On empty text plain[0] is the terminating null, so no digit is counted and the result is
  // nothing.
  size_t i = plain[0] == '-' || plain[0] == '+' ? 1 : 0;
  size_t digits = 0, points = 0;
  // A point passes when fractions are allowed, it is the first, and something follows it: ".5" is
  // a number, "5." and "1.2.3" are not.
  for (size_t j = i; j < plain.size(); ++j) {
    if (plain[j] >= '0' && plain[j] <= '9')
      ++digits;
    else if (plain[j] == '.' && !whole && ++points == 1 && j + 1 < plain.size())
      continue;
    else
      return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  // from_chars takes a leading "-" but no "+". It also ignores the locale, which is why the
  // separator was made a point first.
  if (plain[0] == '+') plain.erase(0, 1);
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // A number too large for a double fails here, although its characters were all fine.
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return value;
}

// A plain decimal as the store keeps it: "." for the separator, no "+", a "0"
// before a leading separator; nothing when the text is no number.
std::optional<std::string> PlainDecimal(std::string_view text, char decimal, bool whole) {
  // Decimal only decides whether this is a number. The result is edited from the typed text, not
  // printed from the double, so "1,50" is kept as "1.50" and long numbers are not rounded.
  if (text.empty() || !Decimal(text, decimal, whole)) return std::nullopt;
  std::string plain(text);
  for (char& c : plain)
    if (c == decimal) c = '.';
  if (plain[0] == '+') plain.erase(0, 1);
  // The zero goes in after a minus sign: "-,5" became "-.5" above and leaves as "-0.5".
  const size_t sign = !plain.empty() && plain[0] == '-' ? 1 : 0;
  if (plain.size() > sign && plain[sign] == '.') plain.insert(sign, "0");
  return plain;
}

// Whether a strftime date format is one this file reads and writes: one day, one
// month and one year field, each once, with fixed separators of no digits between
// them, so that no typed date can be split two ways.
bool IsNumericDateFormat(std::string_view format) {
  int day = 0, month = 0, year = 0;
  // True while the last thing read was a field. Two touching fields, as in "%d%m%Y", are refused,
  // since "1112027" could be 1 November or 11 January.
  bool fieldBefore = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      if (format[i] >= '0' && format[i] <= '9') return false;
      fieldBefore = false;
      continue;
    }
    // The increment steps from the "%" to its letter; a "%" that ends the format has none and is
    // refused.
    if (fieldBefore || ++i == format.size()) return false;
    switch (format[i]) {
      case 'd':
      case 'e':
        ++day;
        break;
      case 'm':
        ++month;
        break;
      case 'Y':
      case 'y':
        ++year;
        break;
      default:
        return false;
    }
    fieldBefore = true;
  }
  return day == 1 && month == 1 && year == 1;
}

// A date typed in the locale's numeric form: day and month of one or two digits,
// the year of four, or of two (00-68: 2000-2068, 69-99: 1969-1999, as strptime
// reads %y), every separator as the format writes it.
std::optional<year_month_day> LocaleDate(std::string_view text, std::string_view format) {
  // Walks the format and the text side by side. With "%d/%m/%Y", "5/3/70" gives day 5, month 3 and
  // year 1970.
  if (!IsNumericDateFormat(format)) return std::nullopt;
  int d = -1, m = -1, y = -1;
  size_t at = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      if (at >= text.size() || text[at] != format[i]) return std::nullopt;
      ++at;
      continue;
    }
    if (++i == format.size()) return std::nullopt;
    const char field = format[i];
    const bool isYear = field == 'Y' || field == 'y';
    size_t digits = 0;
    int n = 0;
    // Stopping at the field's greatest width leaves surplus digits in the text, where they fail
    // against the next separator or the end check.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < (isYear ? 4u : 2u)) {
      n = n * 10 + (text[at++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (isYear) {
      // The count of digits typed decides, not %Y or %y, so either format takes both lengths; one
      // or three digits are refused.
      if (digits == 2)
        n += n < 69 ? 2000 : 1900;
      else if (digits != 4)
        return std::nullopt;
      y = n;
    } else if (field == 'm') {
      m = n;
    } else {
      d = n;
    }
  }
  // Text left over after the last field, such as the final 5 of "1/2/20275", makes the whole date
  // unreadable.
  if (at != text.size() || d < 0 || m < 0 || y < 0) return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) return std::nullopt;
  return date;
}

std::optional<year_month_day> TypedDate(std::string_view text, const RuleContext& context) {
  // ISO goes first, so a date in the stored form is accepted in any locale and keeps its meaning
  // even where the locale puts the day before the month.
  if (std::optional<year_month_day> iso = IsoDate(text)) return iso;
  return LocaleDate(text, context.dateFormat);
}

// A date in the locale's numeric form, always with its four-digit year: a shown
// year never needs the century guessed when it is read back.
std::string LocaleDateText(year_month_day date, std::string_view format) {
  // Expects a format that passed IsNumericDateFormat: the default case below takes any other
  // letter for the year.
  std::string out;
  char part[16];
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (++i == format.size()) break;
    switch (format[i]) {
      case 'd':
        std::snprintf(part, sizeof part, "%02u", static_cast<unsigned>(date.day()));
        break;
      case 'e':
        // No padding here, unlike strftime's %e: a space before the day in mid-date would stop
        // LocaleDate, which wants a digit there.
        std::snprintf(part, sizeof part, "%u", static_cast<unsigned>(date.day()));
        break;
      case 'm':
        std::snprintf(part, sizeof part, "%02u", static_cast<unsigned>(date.month()));
        break;
      default:
        // Serves %y as well as %Y: 2027-01-05 in "%d.%m.%y" is shown as "05.01.2027".
        std::snprintf(part, sizeof part, "%04d", static_cast<int>(date.year()));
        break;
    }
    out += part;
  }
  return out;
}

bool IsEmail(std::string_view text) {
  const size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos)
    return false;
  const std::string_view domain = text.substr(at + 1);
  if (domain.empty() || domain.find('.') == std::string_view::npos || domain.front() == '.' ||
      domain.back() == '.' || domain.find("..") != std::string_view::npos)
    return false;
  for (char c : text)
    if (c == ' ' || c == '\t' || c == ',' || c == ';' || c == '<' || c == '>') return false;
  return true;
}

// Counts digits and lets the usual separators through; "+" may only stand first. "+44 20 7946
// 0018" has 12 digits and passes.
bool IsPhone(std::string_view text) {
  int digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9')
      ++digits;
    else if (c == '+' && i == 0)
      continue;
    else if (c != ' ' && c != '-' && c != '(' && c != ')' && c != '.' && c != '/')
      return false;
  }
  return digits >= 3 && digits <= 15;
}

std::string Shown(double n, char decimal) {
  char text[64];
  // Fifteen significant digits hide the rounding of binary fractions: 0.1 prints as "0.1", where
  // 17 digits would give "0.10000000000000001".
  std::snprintf(text, sizeof text, "%.15g", n);
  std::string s = text;
  for (char& c : s)
    if (c == '.') c = decimal;
  return s;
}

// "Enter a number from A to B.", "... of at least A.", "... of at most B.": the
// range a number, a whole number or a date asks for, each a whole sentence to translate.
enum class RangeOf { Number, WholeNumber, Date };
std::string RangeProblem(const std::optional<std::string>& low, const std::optional<std::string>& high,
                         RangeOf what) {
  // At least one bound must be given, since without a lower one the "at most" sentence is chosen.
  const char* pattern = nullptr;
  switch (what) {
    case RangeOf::Number:
      pattern = low && high ? QV_TEXT("Field", "Enter a number from %1 to %2.")
                : low       ? QV_TEXT("Field", "Enter a number of at least %1.")
                            : QV_TEXT("Field", "Enter a number of at most %2.");
      break;
    case RangeOf::WholeNumber:
      pattern = low && high ? QV_TEXT("Field", "Enter a whole number from %1 to %2.")
                : low       ? QV_TEXT("Field", "Enter a whole number of at least %1.")
                            : QV_TEXT("Field", "Enter a whole number of at most %2.");
      break;
    case RangeOf::Date:
      pattern = low && high ? QV_TEXT("Field", "Enter a date from %1 to %2.")
                : low       ? QV_TEXT("Field", "Enter a date on or after %1.")
                            : QV_TEXT("Field", "Enter a date on or before %2.");
      break;
  }
  // A missing bound goes in as empty text to hold its place, so that %2 is still the upper bound
  // when there is no lower one.
  return Filled(Translated("Field", pattern), {low.value_or(""), high.value_or("")});
}

}  // namespace

std::optional<FieldRule::Type> FieldTypeNamed(std::string_view written) {
  const std::string name = ToLower(TrimBlanks(written));
  // The index found becomes the enum value, so kFieldTypeNames must list the names in the order of
  // FieldRule::Type.
  for (size_t i = 0; i < std::size(kFieldTypeNames); ++i)
    if (name == kFieldTypeNames[i]) return static_cast<FieldRule::Type>(i);
  return std::nullopt;
}

RuleContext RuleContext::Now(Clock* clock) {
  RuleContext context;
  const system_clock::time_point now = clock ? clock->Now() : system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 stand for January 2027.
  context.today =
      IsoText(year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                             day{static_cast<unsigned>(local.tm_mday)}});
  // Decimal compares single chars, so a separator of several bytes is passed over and the default
  // stays.
  if (const std::lconv* l = std::localeconv();
      l && l->decimal_point && l->decimal_point[0] && !l->decimal_point[1])
    context.decimal = l->decimal_point[0];
  const char* timeLocale = std::setlocale(LC_TIME, nullptr);
  // The first letter covers "C" and variants such as "C.UTF-8". Their D_FMT is "%m/%d/%y", which
  // would pass as a numeric format, so plain keeps it from replacing the default.
  const bool plain = !timeLocale || std::strcmp(timeLocale, "POSIX") == 0 || timeLocale[0] == 'C';
  // The program takes the user's locale but keeps LC_NUMERIC at "C", so that the
  // C library never writes a number with a comma into a file; the separator the
  // user types is then that of the locale the environment names for numbers.
  if (const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
      !plain && numeric && std::strcmp(numeric, "C") == 0)
    if (locale_t user = newlocale(LC_NUMERIC_MASK, "", locale_t(0))) {
      if (const char* radix = nl_langinfo_l(RADIXCHAR, user); radix && radix[0] && !radix[1])
        context.decimal = radix[0];
      // The separator was copied as a char before this, because radix may point into the locale
      // being freed.
      freelocale(user);
    }
  if (const char* format = nl_langinfo(D_FMT); !plain && format && IsNumericDateFormat(format))
    context.dateFormat = format;
  return context;
}

// Reads a fixed ISO date, "today", or "today" with a signed count of days. Anything else gives
// nothing, which RuleProblem treats as no bound on that side.
std::optional<std::string> DateBound(std::string_view written, const std::string& today) {
  const std::string text = ToLower(TrimBlanks(written));
  if (IsoDate(text)) return text;
  if (text.rfind("today", 0) != 0) return std::nullopt;
  const std::optional<year_month_day> base = IsoDate(today);
  if (!base) return std::nullopt;
  // Past this line there is a sixth character to read as the sign; "today+" then leaves digits
  // empty and is refused.
  if (text.size() == 5) return today;
  const char sign = text[5];
  const std::string_view digits = std::string_view(text).substr(6);
  // Five digits at most keep n within 99999, clear of int overflow.
  if ((sign != '+' && sign != '-') || digits.empty() || digits.size() > 5) return std::nullopt;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  // Counting in days carries over month ends and leap years: "today+30" on 2027-01-31 gives
  // 2027-03-02.
  const sys_days moved = sys_days{*base} + days{sign == '+' ? n : -n};
  return IsoText(year_month_day{moved});
}

std::optional<double> NumberBound(std::string_view written) {
  const std::string text = TrimBlanks(written);
  if (text.empty()) return std::nullopt;
  // Bounds are written with a point whatever the locale, so one form works for users of either
  // separator.
  return Decimal(text, '.', false);
}

std::optional<std::string> PatternProblem(const std::string& pattern) {
  try {
    // The constructor throws on a bad pattern. Its flags must match those in RuleProblem, which
    // compiles the pattern again outside any try block.
    std::regex compiled(pattern, std::regex::ECMAScript);
    (void)compiled;
    return std::nullopt;
  } catch (const std::regex_error& e) {
    return std::string(e.what());
  }
}

std::optional<std::string> RuleProblem(const FieldRule& rule, std::string_view typed,
                                       const RuleContext& context) {
  const std::string value = TrimBlanks(typed);
  // An empty field breaks no rule here, whatever its type, bounds or pattern.
  if (value.empty()) return std::nullopt;
  std::optional<std::string> problem;
  using Type = FieldRule::Type;
  switch (rule.type) {
    case Type::Number:
    case Type::Integer: {
      const bool whole = rule.type == Type::Integer;
      const std::optional<double> n = Decimal(value, context.decimal, whole);
      // Low and high are read without the whole-number limit, so an integer field may have a bound
      // such as 0.5.
      const std::optional<double> low = NumberBound(rule.min), high = NumberBound(rule.max);
      if (!n)
        problem =
            whole ? Translated("Field", "Enter a whole number such as 12.")
                  : Filled(Translated("Field", "Enter a number such as %1."), {Shown(12.5, context.decimal)});
      else if ((low && *n < *low) || (high && *n > *high))
        problem = RangeProblem(low ? std::optional(Shown(*low, context.decimal)) : std::nullopt,
                               high ? std::optional(Shown(*high, context.decimal)) : std::nullopt,
                               whole ? RangeOf::WholeNumber : RangeOf::Number);
      break;
    }
    case Type::Date: {
      const std::optional<std::string> low = DateBound(rule.min, context.today),
                                       high = DateBound(rule.max, context.today);
      const std::optional<year_month_day> date = TypedDate(value, context);
      // Both sides of the comparison below are ISO text, so comparing strings compares dates.
      const std::string iso = date ? IsoText(*date) : std::string();
      if (!date)
        problem = Translated("Field", "Enter a date such as 2027-01-31.");
      else if ((low && iso < *low) || (high && iso > *high))
        problem = RangeProblem(low, high, RangeOf::Date);
      break;
    }
    case Type::Email:
      if (!IsEmail(value)) problem = Translated("Field", "Enter an e-mail address such as name@example.com.");
      break;
    case Type::Phone:
      if (!IsPhone(value)) problem = Translated("Field", "Enter a phone number such as +44 20 7946 0018.");
      break;
    case Type::Text:
    case Type::Pattern:
      break;
  }
  // The pattern is tried only once the type and range are satisfied, and one that does not compile
  // is skipped, as building it would throw.
  if (!problem && !rule.pattern.empty() && !PatternProblem(rule.pattern)) {
    const std::regex pattern(rule.pattern, std::regex::ECMAScript);
    // regex_match wants the whole value to fit: "[A-Z]{3}" refuses "ABCD". It sees the trimmed
    // text as typed, not the stored form.
    if (!std::regex_match(value, pattern))
      problem = Translated("Field", "Enter the value in the form this field asks for.");
  }
  // The rule's own message replaces whichever problem was found, but never creates one.
  if (problem && !rule.message.empty()) return rule.message;
  return problem;
}

// In a locale with ',' and "%d.%m.%Y", "+1,50" is stored as "1.50" and "31.1.27" as "2027-01-31".
// Unreadable text is kept, trimmed, so the user's entry is not lost.
std::string StoredValue(const FieldRule& rule, std::string_view typed, const RuleContext& context) {
  std::string value = TrimBlanks(typed);
  using Type = FieldRule::Type;
  if (rule.type == Type::Number || rule.type == Type::Integer) {
    if (std::optional<std::string> plain = PlainDecimal(value, context.decimal, rule.type == Type::Integer))
      return *plain;
  } else if (rule.type == Type::Date) {
    if (std::optional<year_month_day> date = TypedDate(value, context)) return IsoText(*date);
  }
  return value;
}

std::string ShownValue(const FieldRule& rule, std::string_view stored, const RuleContext& context) {
  std::string value(stored);
  using Type = FieldRule::Type;
  // Checking for a number first leaves text that was stored unreadable, such as "1.2.3", as the
  // user typed it. Integers hold no separator and need no change.
  if (rule.type == Type::Number && context.decimal != '.' && Decimal(value, '.', false)) {
    for (char& c : value)
      if (c == '.') c = context.decimal;
  } else if (rule.type == Type::Date && IsNumericDateFormat(context.dateFormat)) {
    if (std::optional<year_month_day> date = IsoDate(value)) return LocaleDateText(*date, context.dateFormat);
  }
  return value;
}

}  // namespace qv
