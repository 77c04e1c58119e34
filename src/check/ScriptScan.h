#pragma once
// The lines of a profile file with their places, for pointing at them. The values
// the program uses still come from the profile reader; this scan only says where a
// section or key stands, and finds what the reader passes over in silence.
#include <string>
#include <string_view>
#include <vector>

namespace qv::check {

struct ScannedLine {
  enum class Kind { Section, Key, Stray };  // Stray: neither, and no comment: ignored
  Kind kind = Kind::Stray;
  int line = 0;         // from 1
  int nameColumn = 0;   // from 1, in characters
  int valueColumn = 0;  // first character of the value after "=" and blanks
  std::string name;     // section or key name, trimmed, as written
  std::string value;    // the value as written, trimmed (quotes still on)
  int section = -1;     // index into sections() of the section the key stands in
};

class ScriptScan {
 public:
  // Scans decoded (UTF-8) profile text.
  static ScriptScan Of(std::string_view text);

  const std::vector<ScannedLine>& lines() const { return lines_; }
  // Indexes into lines() of the section headers, in file order.
  const std::vector<int>& sections() const { return sections_; }

  // The header line of the first section of that name (any letter case), or null.
  const ScannedLine* FirstSection(std::string_view name) const;
  // The line of the first key of that name inside the first section of that name;
  // this is the line the reader takes the value from.
  const ScannedLine* FirstKey(std::string_view section, std::string_view key) const;
  // Every key line of the first section of that name, in file order.
  std::vector<const ScannedLine*> KeysOf(std::string_view section) const;

 private:
  int FirstSectionIndex(std::string_view name) const;
  std::vector<ScannedLine> lines_;
  std::vector<int> sections_;
};

// Number of characters (code points) in the first `bytes` bytes of UTF-8 text.
int CharColumn(std::string_view line, size_t bytes);

}  // namespace qv::check
