#pragma once
// Where a pattern (F<n>PATTERN<k>) that std::regex refuses goes wrong. The
// library says only what is wrong, not where, so the checker finds the place
// itself to point the author at the character.
#include <cstddef>
#include <optional>
#include <string>

namespace qv::check {

struct PatternFault {
  std::string why;           // a sentence part: "the \"(\" at character 3 is never closed"
  std::optional<size_t> at;  // byte offset in the pattern of the character named; nothing: not found
};

// Nothing when the pattern compiles as ECMAScript.
std::optional<PatternFault> FindPatternFault(const std::string& pattern);

}  // namespace qv::check
