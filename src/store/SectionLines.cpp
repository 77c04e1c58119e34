/*
 * Works on a profile file's raw lines rather than its looked-up keys: header lines mark where a
 * section begins, and FNV-1a turns the Script section's text into a short version string.
 */
#include "store/SectionLines.h"

#include <cstdint>
#include <cstdio>

#include "platform/FileOps.h"
#include "store/Script.h"

namespace qv {

std::optional<std::string> SectionHeaderName(std::string_view line) {
  const size_t open = line.find_first_not_of(" \t");
  if (open == std::string_view::npos || line[open] != '[') return std::nullopt;
  // Text after the bracket is ignored, so "[Script] x" still opens Script.
  const size_t close = line.find(']', open);
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(open + 1, close - open - 1));
}

uint64_t Fnv1a64(std::string_view text, uint64_t basis) {
  uint64_t hash = basis;
  for (char c : text) {
    // Where char is signed, a byte above 127 would otherwise sign-extend and change the hash's
    // upper bits.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string HashHex(std::string_view text) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(text)));
  return hex;
}

std::string ScriptVersion(FormFiles files) {
  std::string bytes;
  (void)ReadWholeFile(ActiveScriptFile(files), bytes);
  std::string script;
  ForEachLineIn(bytes, "Script", [&](std::string_view line, bool inside) {
    if (inside) script += line;
  });
  return HashHex(script);
}

}  // namespace qv
