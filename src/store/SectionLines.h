#pragma once
// A profile file's text line by line, with the section each line lies in: for
// what must see a section's lines as written (hashing a form's Script section,
// leaving one section out of a data file) rather than as looked-up keys.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"
#include "store/FormFiles.h"

namespace qv {

// The name of a section header line ("[ Script ]" is Script); nothing for any other line.
std::optional<std::string> SectionHeaderName(std::string_view line);

// Calls `line(text, inside)` for each line of the text, its line break included,
// with whether it lies in the named section (its header too), matched in any case.
template <class OnLine>
void ForEachLineIn(std::string_view text, std::string_view section, OnLine line) {
  bool inside = false;
  const std::string wanted = ToUpper(section);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view whole = text.substr(start, end - start);
    if (std::optional<std::string> name = SectionHeaderName(whole)) inside = ToUpper(*name) == wanted;
    line(whole, inside);
    start = end;
  }
}

// Which edition of the active form this is: a hash of its Script section's lines
// as written, the same from run to run and machine to machine. The settings file
// that holds the default form changes with the user's preferences; the form's own
// section does not.
std::string ScriptVersion(FormFiles files);

// FNV-1a of the text, from the standard offset basis or another one.
uint64_t Fnv1a64(std::string_view text, uint64_t basis = 14695981039346656037ull);
// FNV-1a of the text as 16 hex digits.
std::string HashHex(std::string_view text);

}  // namespace qv
