#pragma once
// INI profile files read and written one key at a time, with the rules of the
// Windows profile functions so that files made on Windows read the same here:
// names matched without regard to case, blanks around names and values ignored,
// a value in a matching pair of quotes read without them, ";" comment lines,
// the first matching section and key win, CRLF / LF / CR all read.
// A write keeps every other byte of the file and replaces the file atomically.
#include <map>

#include "platform/FileOps.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Longest value a profile read gives back, in characters.
inline constexpr size_t kProfileValueLimit = 3071;

// The stored value, trimmed and unquoted, of any length; nothing when the file,
// section or key is missing.
std::optional<std::string> ProfileLookup(const std::string& file, std::string_view section,
                                         std::string_view key);

// The profile read: the value without blanks at either end, at most 3071
// characters, empty for anything missing.
std::string ProfileRead(const std::string& file, std::string_view section, std::string_view key);

// The read rule on a looked-up value: empty when missing, cut to 3071 characters, trimmed.
std::string ProfileReadValue(const std::optional<std::string>& stored);

struct ProfileEdit {
  std::string section;
  std::string key;
  std::string value;
};

// The profile write: trims the value and stores it, creating the file, section
// or key where missing. Fails, leaving the file as it was, when it cannot be replaced.
FileResult ProfileWrite(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value);

// Applies several writes with one replace of the file: all of them or none.
FileResult ProfileWriteBatch(const std::string& file, const std::vector<ProfileEdit>& edits);

// Edits profile text in memory (used by the writes above; exposed for tests and batches).
std::string ApplyProfileEdits(std::string_view text, const std::vector<ProfileEdit>& edits);

// The text of a profile file as the reader sees it, decoded to UTF-8; empty when it
// cannot be read. For tools that point at lines, such as the form checker.
std::string ProfileFileText(const std::string& file);

// A whole profile file read once, for callers that look up many keys in a row.
class ProfileSnapshot {
 public:
  static ProfileSnapshot Load(const std::string& file);
  static ProfileSnapshot Parse(std::string_view text);
  // Same result as ProfileLookup on the file at the time of loading.
  std::optional<std::string> Lookup(std::string_view section, std::string_view key) const;

 private:
  // Upper-cased section -> (upper-cased key -> value), first occurrence wins.
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> sections_;
};

}  // namespace qv
