#include "platform/Profile.h"

#include <cerrno>

#include "platform/FileOps.h"
#include "platform/Text.h"

namespace qv {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// One line of a profile file, its terminator kept apart so a rewrite keeps it.
struct Line {
  std::string_view content;
  std::string_view eol;
};

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) {
      lines.push_back({text.substr(i), {}});
      break;
    }
    size_t eolLen = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    lines.push_back({text.substr(i, end - i), text.substr(end, eolLen)});
    i = end + eolLen;
  }
  return lines;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // key value, trimmed, quotes still on
  size_t valueStart = 0;   // offset of the text after "=" in the line
};

// Blanks around names and values in a file: space, tab and vertical tab.
constexpr std::string_view kFileBlanks = " \t\v";

std::string_view TrimView(std::string_view s) {
  size_t b = s.find_first_not_of(kFileBlanks);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(kFileBlanks);
  return s.substr(b, e - b + 1);
}

// The section and key names the program passes in lose only spaces; a tab is
// part of the name.
std::string_view TrimSpaces(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// A NUL ends the text of its line for every read, as it ends a string on Windows;
// the bytes after it stay in the file but are never read.
std::string_view BeforeNul(std::string_view line) {
  size_t nul = line.find('\0');
  return nul == std::string_view::npos ? line : line.substr(0, nul);
}

ParsedLine ParseLine(std::string_view line) {
  ParsedLine p;
  line = BeforeNul(line);
  std::string_view t = TrimView(line);
  if (t.empty() || t.front() == ';') return p;
  if (t.front() == '[') {
    size_t close = t.find(']');
    p.kind = LineKind::Section;
    p.name = TrimView(t.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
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

std::string Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return std::string(value.substr(1, value.size() - 2));
  return std::string(value);
}

// True when the text before pos back to the last line break is blanks only.
bool AtLineStart(std::string_view text, size_t pos) {
  while (pos > 0) {
    char c = text[pos - 1];
    if (c == '\n' || c == '\r') return true;
    if (kFileBlanks.find(c) == std::string_view::npos) return false;
    --pos;
  }
  return true;
}

std::string_view LineAt(std::string_view text, size_t start) {
  size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

size_t LineStart(std::string_view text, size_t pos) {
  while (pos > 0 && text[pos - 1] != '\n' && text[pos - 1] != '\r') --pos;
  return pos;
}

std::optional<std::string> LookupInText(std::string_view text, std::string_view section,
                                        std::string_view key) {
  std::string wantSection = DecodeLine(TrimSpaces(section)), wantKey = DecodeLine(TrimSpaces(key));
  // Outside the wanted section only header lines matter, so jump from "[" to "[".
  size_t pos = 0;
  size_t bodyStart = std::string_view::npos;
  while ((pos = text.find('[', pos)) != std::string_view::npos) {
    if (AtLineStart(text, pos)) {
      size_t ls = LineStart(text, pos);
      ParsedLine p = ParseLine(LineAt(text, ls));
      if (p.kind == LineKind::Section && SameName(p.name, wantSection)) {
        size_t eol = text.find_first_of("\r\n", pos);
        bodyStart = eol == std::string_view::npos ? text.size() : eol + 1;
        break;
      }
    }
    ++pos;
  }
  if (bodyStart == std::string_view::npos) return std::nullopt;
  size_t i = bodyStart;
  while (i < text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    std::string_view line = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    ParsedLine p = ParseLine(line);
    if (p.kind == LineKind::Section) return std::nullopt;  // the first matching section is the only one read
    if (p.kind == LineKind::Key && SameName(p.name, wantKey)) return Unquote(p.value);
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return std::nullopt;
}

std::string ReadDecoded(const std::string& file, bool* exists = nullptr, std::string* error = nullptr) {
  std::string bytes;
  bool ok = ReadWholeFile(file, bytes, error);
  if (exists) *exists = ok;
  if (!ok) return {};
  return DecodeFileText(bytes);
}

std::string CleanValue(std::string_view value) {
  // What a read would give back ends at a NUL, so that is all that is stored.
  std::string v = TrimBlanks(BeforeNul(value));
  // A value is one line: a line break would start a new key.
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return v;
}

// Why a write cannot store an edit's names, or nothing when it can. Such a name
// written as it is would read back as another section or another key.
std::optional<std::string> NameProblem(const ProfileEdit& edit) {
  std::string_view section = TrimSpaces(edit.section), key = TrimSpaces(edit.key);
  if (section.find_first_of(std::string_view("\r\n]\0", 4)) != std::string_view::npos)
    return "the section name \"" + std::string(section) +
           "\" holds a line break, \"]\" or NUL, which a profile file cannot keep in a name";
  if (key.find_first_of(std::string_view("\r\n]=\0", 5)) != std::string_view::npos ||
      (!key.empty() && (key.front() == '[' || key.front() == ';')))
    return "the key name \"" + std::string(key) +
           "\" holds a line break, \"]\", \"=\" or NUL, or starts with \"[\" or \";\", "
           "which a profile file cannot keep in a name";
  return std::nullopt;
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// An 8-bit file is taken as Windows-1252 (for the lines written into it) when it
// is not UTF-8 and none of its lines is UTF-8 beyond ASCII; one stray byte in a
// UTF-8 file leaves the file UTF-8.
bool IsCp1252File(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return false;
  bool any1252 = false;
  for (const Line& l : SplitLines(bytes)) {
    if (IsAscii(l.content)) continue;
    if (IsValidUtf8(l.content)) return false;
    any1252 = true;
  }
  return any1252;
}

// The line break new lines get: the file's first one, CRLF for a file without any.
std::string_view FileLineBreak(std::string_view text) {
  size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return "\r\n";
  if (text[end] == '\r') return text.substr(end, end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  return "\n";
}

// How the lines of an 8-bit file that a write makes are encoded.
struct LineCoding {
  bool fileIsCp1252 = false;  // new lines in Windows-1252 where they can be
  bool allowCp1252 = true;    // false for text that goes back to UTF-16
};

// A written line in Windows-1252 when asked and every character has a byte there;
// otherwise in UTF-8, which the per-line read gives back exactly. Windows-1252
// bytes that happen to be valid UTF-8 ("Ã©" is C3 A9, the UTF-8 of "é") would be
// read back as UTF-8, so such a line is written in UTF-8 too.
std::string EncodeLine(std::string_view utf8, bool cp1252) {
  if (cp1252)
    if (std::optional<std::string> bytes = Utf8ToCp1252(utf8); bytes && !IsValidUtf8(*bytes))
      return *bytes;
  return std::string(utf8);
}

std::string ApplyEditsToLines(std::string_view text, const std::vector<ProfileEdit>& edits,
                              LineCoding coding) {
  // The file as a preamble and sections kept as spans of the original bytes; only
  // a section that an edit touches is split into lines, so untouched bytes are
  // copied as they were and a large file costs little more than one copy.
  struct Row {
    std::string_view content, eol;
    std::string owned;
    bool isOwned = false;
    std::string_view Content() const { return isOwned ? std::string_view(owned) : content; }
  };
  struct Section {
    std::string upperName;
    std::string_view raw;   // header line included
    bool split = false;
    bool added = false;
    std::vector<Row> rows;  // rows[0] is the header once split
  };
  const std::string lineBreak(FileLineBreak(text));
  const bool newLinesCp1252 = coding.allowCp1252 && coding.fileIsCp1252;
  std::vector<Section> sections;
  std::map<std::string, size_t, std::less<>> firstSection;
  size_t previous = 0;
  for (size_t pos = 0; (pos = text.find('[', pos)) != std::string_view::npos; ++pos) {
    if (!AtLineStart(text, pos)) continue;
    size_t ls = LineStart(text, pos);
    std::string header = DecodeLine(LineAt(text, ls));
    ParsedLine p = ParseLine(header);
    if (p.kind != LineKind::Section) continue;
    if (sections.empty())
      sections.push_back({"", text.substr(0, ls), false, false, {}});  // the preamble
    else
      sections.back().raw = text.substr(previous, ls - previous);
    sections.push_back({UpperAscii(p.name), {}, false, false, {}});
    firstSection.try_emplace(sections.back().upperName, sections.size() - 1);
    previous = ls;
  }
  if (sections.empty())
    sections.push_back({"", text, false, false, {}});
  else
    sections.back().raw = text.substr(previous);

  for (const ProfileEdit& edit : edits) {
    if (NameProblem(edit)) continue;
    // Names and value as UTF-8, decoded by the rule the lines of the file are read
    // by, so that they match and read back as those lines do.
    std::string value = DecodeLine(CleanValue(edit.value));
    std::string sectionName = DecodeLine(TrimSpaces(edit.section)), key = DecodeLine(TrimSpaces(edit.key));
    auto it = firstSection.find(UpperAscii(sectionName));
    if (it == firstSection.end()) {
      Section added{UpperAscii(sectionName), {}, true, true, {}};
      added.rows.push_back({{}, lineBreak, EncodeLine("[" + std::string(sectionName) + "]", newLinesCp1252), true});
      added.rows.push_back({{}, lineBreak, EncodeLine(std::string(key) + "=" + value, newLinesCp1252), true});
      sections.push_back(std::move(added));
      firstSection.emplace(sections.back().upperName, sections.size() - 1);
      continue;
    }
    Section& section = sections[it->second];
    if (!section.split) {
      for (const Line& l : SplitLines(section.raw)) section.rows.push_back({l.content, l.eol, {}, false});
      section.split = true;
    }
    std::vector<Row>& rows = section.rows;
    size_t lastKey = 0;
    bool replaced = false;
    for (size_t i = 1; i < rows.size(); ++i) {
      std::string_view raw = rows[i].Content();
      std::string line = DecodeLine(raw);
      ParsedLine p = ParseLine(line);
      if (p.kind != LineKind::Key) continue;
      lastKey = i;
      if (SameName(p.name, key)) {
        // The line keeps its own encoding: a Windows-1252 line stays one, a UTF-8
        // line stays UTF-8, and an ASCII line takes the file's.
        bool cp1252 = coding.allowCp1252 &&
                      (!IsValidUtf8(raw) || (IsAscii(raw) && coding.fileIsCp1252));
        rows[i].owned = EncodeLine(line.substr(0, p.valueStart) + value, cp1252);
        rows[i].isOwned = true;
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    if (rows[lastKey].eol.empty()) rows[lastKey].eol = lineBreak;
    rows.insert(rows.begin() + static_cast<long>(lastKey) + 1,
                Row{{}, lineBreak, EncodeLine(std::string(key) + "=" + value, newLinesCp1252), true});
  }

  std::string out;
  out.reserve(text.size() + 64 * edits.size());
  for (const Section& s : sections) {
    if (s.added && !out.empty() && out.back() != '\n' && out.back() != '\r') out += lineBreak;
    if (!s.split) {
      out += s.raw;
      continue;
    }
    for (const Row& r : s.rows) {
      out += r.Content();
      out += r.eol;
    }
  }
  return out;
}


}  // namespace

std::optional<std::string> ProfileLookup(const std::string& file, std::string_view section,
                                         std::string_view key) {
  bool exists = false;
  std::string text = ReadDecoded(file, &exists);
  if (!exists) return std::nullopt;
  return LookupInText(text, section, key);
}

std::string ProfileReadValue(const std::optional<std::string>& stored) {
  if (!stored) return {};
  return TrimSpace(FirstChars(*stored, kProfileValueLimit));
}

std::string ProfileRead(const std::string& file, std::string_view section, std::string_view key) {
  return ProfileReadValue(ProfileLookup(file, section, key));
}

std::string ApplyProfileEdits(std::string_view bytes, const std::vector<ProfileEdit>& edits) {
  // UTF-16 is edited as UTF-8 that keeps even unpaired surrogates, so every line
  // an edit does not touch goes back to the very same bytes.
  for (bool bigEndian : {false, true}) {
    std::string_view bom = bigEndian ? kUtf16BeBom : kUtf16LeBom;
    if (bytes.substr(0, bom.size()) != bom) continue;
    std::string_view body = bytes.substr(bom.size());
    std::string_view oddByte = body.substr(body.size() - body.size() % 2);
    std::string text = Utf16ToUtf8(body, bigEndian, true);
    std::string edited = ApplyEditsToLines(text, edits, {false, false});
    return std::string(bom) + Utf8ToUtf16(edited, bigEndian) + std::string(oddByte);
  }
  std::string_view bom = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom : std::string_view();
  std::string_view body = bytes.substr(bom.size());
  return std::string(bom) + ApplyEditsToLines(body, edits, {IsCp1252File(body), true});
}

FileResult ProfileWriteBatch(const std::string& file, const std::vector<ProfileEdit>& edits) {
  for (const ProfileEdit& edit : edits)
    if (std::optional<std::string> problem = NameProblem(edit)) return FileResult::Fail(*problem);
  std::string bytes, error;
  // Only a missing file starts empty; one that is there but cannot be read would
  // otherwise be replaced by the edits alone, losing every other key.
  if (!ReadWholeFile(file, bytes, &error) && error != ErrorText(ENOENT))
    return FileResult::Fail(error);
  return WriteFileAtomic(file, ApplyProfileEdits(bytes, edits));
}

FileResult ProfileWrite(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value) {
  return ProfileWriteBatch(file, {{std::string(section), std::string(key), std::string(value)}});
}

std::string ProfileFileText(const std::string& file) { return ReadDecoded(file); }

ProfileSnapshot ProfileSnapshot::Load(const std::string& file) { return Parse(ReadDecoded(file)); }

ProfileSnapshot ProfileSnapshot::Parse(std::string_view text) {
  ProfileSnapshot s;
  std::map<std::string, std::string, std::less<>>* current = nullptr;
  for (const Line& l : SplitLines(text)) {
    ParsedLine p = ParseLine(l.content);
    if (p.kind == LineKind::Section) {
      auto [it, fresh] = s.sections_.try_emplace(UpperAscii(p.name));
      current = fresh ? &it->second : nullptr;  // a repeated section is never read
    } else if (p.kind == LineKind::Key && current) {
      current->try_emplace(UpperAscii(p.name), Unquote(p.value));
    }
  }
  return s;
}

std::optional<std::string> ProfileSnapshot::Lookup(std::string_view section,
                                                   std::string_view key) const {
  auto s = sections_.find(UpperAscii(DecodeLine(TrimSpaces(section))));
  if (s == sections_.end()) return std::nullopt;
  auto k = s->second.find(UpperAscii(DecodeLine(TrimSpaces(key))));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

}  // namespace qv
