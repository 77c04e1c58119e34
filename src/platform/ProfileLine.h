#pragma once
// How one line of a profile file is read: the rules every reader of profile text
// shares, so that a walk written for speed reads each line as a lookup does.
#include <cstddef>
#include <string_view>

namespace qv::profileline {

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed, quotes still on
  size_t valueStart = 0;   // offset of the text after "=" in the line
};

// Blanks around names and values in a file: space, tab and vertical tab.
inline bool IsFileBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

// The text between the blanks at its ends, for the few that have any.
inline std::string_view TrimBlankEnds(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsFileBlank(s[b])) ++b;
  while (e > b && IsFileBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Asked of every name and value of a store read: most have no blank at either end,
// which is told here without a call.
[[gnu::always_inline]] inline std::string_view TrimView(std::string_view s) {
  if (s.empty() || (!IsFileBlank(s.front()) && !IsFileBlank(s.back()))) return s;
  return TrimBlankEnds(s);
}

// A NUL ends the text of its line for every read, as it ends a string on Windows;
// the bytes after it stay in the file but are never read.
inline std::string_view BeforeNul(std::string_view line) {
  size_t nul = line.find('\0');
  return nul == std::string_view::npos ? line : line.substr(0, nul);
}

// The name of a header line, trimmed, that begins with its "[" and has lost its
// blanks at the end: up to the first "]", or to the end of the line without one.
inline std::string_view SectionName(std::string_view header) {
  const size_t close = header.find(']');
  return TrimView(header.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

inline ParsedLine ParseLine(std::string_view line) {
  ParsedLine p;
  line = BeforeNul(line);
  std::string_view t = TrimView(line);
  if (t.empty() || t.front() == ';') return p;
  if (t.front() == '[') {
    p.kind = LineKind::Section;
    p.name = SectionName(t);
    return p;
  }
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return p;
  p.kind = LineKind::Key;
  p.name = TrimView(line.substr(0, eq));
  p.valueStart = eq + 1;
  p.value = TrimView(line.substr(eq + 1));
  return p;
}

inline std::string_view UnquotedView(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace qv::profileline
