// A scan of the pattern's structure, run only once std::regex has refused it. It
// finds a "[" or "(" never closed, a ")" that closes nothing, a quantifier with
// nothing before it to repeat (at the start, after "(", "|", "^", "$", \b or a
// lookahead), a "{" that is no repeat count or counts down, a range in brackets
// that runs backwards, an unknown [:class:], an unknown "(?" group and a "\" at
// the very end. When the scan finds none of these (a back-reference to a group
// that does not exist, say), the place is the end of the shortest start of the
// pattern that std::regex refuses for the same reason as the whole.
#include "check/PatternFault.h"

#include <regex>
#include <string_view>
#include <vector>

#include "check/ScriptScan.h"

namespace qv::check {
namespace {

std::string At(std::string_view pattern, size_t at) {
  return "at character " + std::to_string(CharColumn(pattern, at));
}

PatternFault Fault(std::string_view pattern, size_t at, std::string what, std::string after) {
  return {"the \"" + std::move(what) + "\" " + At(pattern, at) + " " + std::move(after), at};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of a bracket expression opened at `open`, or a fault inside it.
std::optional<PatternFault> ScanBrackets(std::string_view p, size_t open, size_t& end) {
  static constexpr std::string_view kClasses[] = {"alnum", "alpha",  "blank", "cntrl", "digit",
                                                  "graph", "lower",  "print", "punct", "space",
                                                  "upper", "xdigit", "d",     "s",     "w"};
  size_t j = open + 1;
  if (j < p.size() && p[j] == '^') ++j;
  std::optional<size_t> previous;  // offset of the plain character before, which may start a range
  while (j < p.size() && p[j] != ']') {
    if (p[j] == '\\') {
      previous.reset();
      j += 2;
      continue;
    }
    if (p[j] == '[' && j + 1 < p.size() && p[j + 1] == ':') {
      const size_t close = p.find(":]", j + 2);
      if (close == std::string_view::npos) break;
      const std::string_view name = p.substr(j + 2, close - j - 2);
      bool known = false;
      for (std::string_view c : kClasses) known = known || c == name;
      if (!known)
        return Fault(p, j, std::string(p.substr(j, close + 2 - j)), "is no class such as [:digit:]");
      previous.reset();
      j = close + 2;
      continue;
    }
    if (p[j] == '-' && previous && j + 1 < p.size() && p[j + 1] != ']' && p[j + 1] != '\\' &&
        p[j + 1] != '[') {
      const unsigned char low = p[*previous], high = p[j + 1];
      if (low < 0x80 && high < 0x80 && low > high)
        return Fault(p, *previous, std::string(p.substr(*previous, j + 2 - *previous)), "runs backwards");
      previous.reset();
      j += 2;
      continue;
    }
    previous = j;
    ++j;
  }
  if (j >= p.size()) return Fault(p, open, "[", "is never closed");
  end = j;
  return std::nullopt;
}

std::optional<PatternFault> ScanStructure(std::string_view p) {
  struct Open {
    size_t at;
    bool assertion;  // a lookahead, which nothing may repeat
  };
  std::vector<Open> open;
  bool canRepeat = false;
  for (size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    switch (c) {
      case '\\':
        if (i + 1 == p.size()) return Fault(p, i, "\\", "ends the pattern and escapes nothing");
        canRepeat = p[i + 1] != 'b' && p[i + 1] != 'B';
        ++i;
        break;
      case '[': {
        size_t end = i;
        if (std::optional<PatternFault> fault = ScanBrackets(p, i, end)) return fault;
        i = end;
        canRepeat = true;
        break;
      }
      case '(': {
        const size_t start = i;
        bool assertion = false;
        if (i + 1 < p.size() && p[i + 1] == '?') {
          const char kind = i + 2 < p.size() ? p[i + 2] : '\0';
          if (kind != ':' && kind != '=' && kind != '!')
            return Fault(p, i, std::string(p.substr(i, kind ? 3 : 2)),
                         "starts a kind of group that is not known; use (?: (?= or (?!");
          assertion = kind != ':';
          i += 2;
        }
        open.push_back({start, assertion});
        canRepeat = false;
        break;
      }
      case ')':
        if (open.empty()) return Fault(p, i, ")", "closes no \"(\"");
        canRepeat = !open.back().assertion;
        open.pop_back();
        break;
      case '|':
      case '^':
      case '$':
        canRepeat = false;
        break;
      case '*':
      case '+':
      case '?':
        if (!canRepeat) return Fault(p, i, std::string(1, c), "has nothing before it to repeat");
        break;
      case '{': {
        size_t j = i + 1, low = 0, high = 0;
        bool lowDigits = false, comma = false, highDigits = false;
        for (; j < p.size() && IsDigit(p[j]); ++j) low = low * 10 + (p[j] - '0'), lowDigits = true;
        if (j < p.size() && p[j] == ',') {
          comma = true;
          for (++j; j < p.size() && IsDigit(p[j]); ++j) high = high * 10 + (p[j] - '0'), highDigits = true;
        }
        if (!lowDigits || j >= p.size() || p[j] != '}')
          return Fault(p, i, "{", "starts no repeat count such as {2}, {2,} or {2,5}");
        if (!canRepeat)
          return Fault(p, i, std::string(p.substr(i, j + 1 - i)), "has nothing before it to repeat");
        if (comma && highDigits && low > high)
          return Fault(p, i, std::string(p.substr(i, j + 1 - i)), "counts down");
        i = j;
        break;
      }
      default:
        canRepeat = true;
        break;
    }
  }
  if (!open.empty()) return Fault(p, open.back().at, "(", "is never closed");
  return std::nullopt;
}

std::optional<std::regex_constants::error_type> CompileError(const std::string& pattern) {
  try {
    std::regex compiled(pattern, std::regex::ECMAScript);
    (void)compiled;
    return std::nullopt;
  } catch (const std::regex_error& e) {
    return e.code();
  }
}

}  // namespace

std::optional<PatternFault> FindPatternFault(const std::string& pattern) {
  std::string why;
  std::optional<std::regex_constants::error_type> code;
  try {
    std::regex compiled(pattern, std::regex::ECMAScript);
    (void)compiled;
    return std::nullopt;
  } catch (const std::regex_error& e) {
    why = e.what();
    code = e.code();
  }
  if (std::optional<PatternFault> fault = ScanStructure(pattern)) return fault;
  for (size_t length = 1; length <= pattern.size(); ++length)
    if (CompileError(pattern.substr(0, length)) == code)
      return PatternFault{why + " (" + At(pattern, length - 1) + ")", length - 1};
  return PatternFault{why, std::nullopt};
}

}  // namespace qv::check
