/*
 * Builds names GoogleTest accepts by holding back each separator until another letter or digit
 * follows.
 */
#include "support/RowName.h"

#include <cctype>

namespace qv::test {

std::string RowName(std::string_view text) {
  std::string name;
  bool gap = false;
  // unsigned char matters: isalnum is undefined for negative values, which bytes above 127 may be
  // as plain char.
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      // Leading and trailing runs thus add nothing: "'single'" gives single, and "a=b;c" gives
      // a_b_c.
      if (gap && !name.empty()) name += '_';
      gap = false;
      name += static_cast<char>(c);
    } else {
      gap = true;
    }
  }
  return name.empty() ? "empty" : name;
}

std::string RowName(size_t index, std::string_view text) {
  return std::to_string(index) + "_" + RowName(text);
}

}  // namespace qv::test
