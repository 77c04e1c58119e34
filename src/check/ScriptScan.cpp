/*
 * Cuts profile text into lines in one pass and keeps the headers, keys and stray lines with their
 * places, while blank and comment lines only count towards the line numbers. The kept lines stay
 * in file order; a second list holds the positions of the headers among them, and a key carries
 * its header's index in that list. Lookups by name settle on the first section of that name, so
 * keys under a repeated header are in the scan but not found that way. The pointers handed out
 * lead into the scan's own lines and must not outlive it.
 */
#include "check/ScriptScan.h"

#include "platform/Text.h"

namespace qv::check {
namespace {

// The blanks the profile reader trims around names and values.
constexpr std::string_view kBlanks = " \t";

// Names match as the reader matches them: ASCII letters without regard to case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only a to z are folded; the bytes of other characters must match exactly.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int CharColumn(std::string_view line, size_t bytes) {
  // The characters before the offset, plus one: offset 0 is column 1, and a two-byte letter moves
  // the column by one, not two.
  return static_cast<int>(CharCount(line.substr(0, bytes))) + 1;
}

ScriptScan ScriptScan::Of(std::string_view text) {
  ScriptScan scan;
  int number = 0;
  // Stays -1 until the first header, so keys above it belong to no section and KeysOf never
  // returns them.
  int section = -1;
  size_t i = 0;
  // With "<=" an empty text still makes one pass, as a single blank line.
  while (i <= text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    const bool last = end == std::string_view::npos;
    std::string_view line = text.substr(i, last ? std::string_view::npos : end - i);
    ++number;
    size_t b = line.find_first_not_of(kBlanks);
    if (b != std::string_view::npos && line[b] != ';') {
      ScannedLine l;
      l.line = number;
      if (line[b] == '[') {
        // Without a "]" the name runs to the end of the line; text after a "]" is dropped. In "  [
        // Script ]" b is 2 and nb is 1, so the name is at byte 4, column 5.
        size_t close = line.find(']', b);
        std::string_view inner =
            line.substr(b + 1, close == std::string_view::npos ? std::string_view::npos : close - b - 1);
        size_t nb = inner.find_first_not_of(kBlanks);
        l.kind = ScannedLine::Kind::Section;
        l.name = TrimSpace(inner);
        l.nameColumn = CharColumn(line, b + 1 + (nb == std::string_view::npos ? 0 : nb));
        section = static_cast<int>(scan.sections_.size());
        // The header itself is added further down, so the present size is the index it will get.
        scan.sections_.push_back(static_cast<int>(scan.lines_.size()));
      } else if (size_t eq = line.find('='); eq != std::string_view::npos) {
        l.kind = ScannedLine::Kind::Key;
        l.name = TrimSpace(line.substr(0, eq));
        l.nameColumn = CharColumn(line, b);
        size_t vb = line.find_first_not_of(kBlanks, eq + 1);
        // An empty value is placed just past the end of the line: column 5 for "Key=".
        l.valueColumn = CharColumn(line, vb == std::string_view::npos ? line.size() : vb);
        l.value = TrimSpace(line.substr(eq + 1));
        l.section = section;
      } else {
        l.kind = ScannedLine::Kind::Stray;
        l.name = TrimSpace(line);
        l.nameColumn = CharColumn(line, b);
        l.section = section;
      }
      scan.lines_.push_back(std::move(l));
    }
    if (last) break;
    // CRLF is one line break; a lone CR or LF is one too.
    i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    // A line break at the very end of the text starts no further line.
    if (i == text.size()) break;
  }
  return scan;
}

int ScriptScan::FirstSectionIndex(std::string_view name) const {
  for (size_t s = 0; s < sections_.size(); ++s)
    if (SameName(lines_[sections_[s]].name, TrimSpace(name))) return static_cast<int>(s);
  return -1;
}

const ScannedLine* ScriptScan::FirstSection(std::string_view name) const {
  int s = FirstSectionIndex(name);
  return s < 0 ? nullptr : &lines_[sections_[s]];
}

std::vector<const ScannedLine*> ScriptScan::KeysOf(std::string_view section) const {
  std::vector<const ScannedLine*> keys;
  int s = FirstSectionIndex(section);
  if (s < 0) return keys;
  for (const ScannedLine& l : lines_)
    if (l.kind == ScannedLine::Kind::Key && l.section == s) keys.push_back(&l);
  return keys;
}

const ScannedLine* ScriptScan::FirstKey(std::string_view section, std::string_view key) const {
  for (const ScannedLine* l : KeysOf(section))
    if (SameName(l->name, TrimSpace(key))) return l;
  return nullptr;
}

}  // namespace qv::check
