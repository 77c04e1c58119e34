#pragma once
// What a form asks of the value of a text field beyond being there: a type, a
// range, a pattern, and the author's words when the value breaks them
// (F<n>TYPE<k>, MIN<k>, MAX<k>, PATTERN<k>, MESSAGE<k>).
#include <string>

namespace qv {

struct FieldRule {
  enum class Type { Text, Number, Integer, Date, Email, Phone, Pattern };
  Type type = Type::Text;
  std::string min, max;  // as written: numbers, or for dates YYYY-MM-DD, today, today+N, today-N
  std::string pattern;   // ECMAScript; the whole value must match
  std::string message;   // the author's; empty: the program says what it wants
  bool operator==(const FieldRule&) const = default;
  bool AsksAnything() const { return type != Type::Text || !pattern.empty(); }
};

}  // namespace qv
