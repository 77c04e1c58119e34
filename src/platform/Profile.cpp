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

std::string_view TrimView(std::string_view s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

ParsedLine ParseLine(std::string_view line) {
  ParsedLine p;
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
    if (c != ' ' && c != '\t') return false;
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
  std::string_view wantSection = TrimView(section), wantKey = TrimView(key);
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
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  if (IsValidUtf8(bytes)) return bytes;  // the common case: no copy
  return Cp1252ToUtf8(bytes);
}

std::string CleanValue(std::string_view value) {
  std::string v = TrimBlanks(value);
  // A value is one line: a line break would start a new key.
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return v;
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

std::string ApplyProfileEdits(std::string_view text, const std::vector<ProfileEdit>& edits) {
  // The file as a preamble and sections kept as spans of the original text; only a
  // section that an edit touches is split into lines, so untouched bytes are copied
  // as they were and a large file costs little more than one copy.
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
  std::vector<Section> sections;
  std::map<std::string, size_t, std::less<>> firstSection;
  size_t previous = 0;
  for (size_t pos = 0; (pos = text.find('[', pos)) != std::string_view::npos; ++pos) {
    if (!AtLineStart(text, pos)) continue;
    size_t ls = LineStart(text, pos);
    ParsedLine p = ParseLine(LineAt(text, ls));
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
    std::string value = CleanValue(edit.value);
    std::string_view sectionName = TrimView(edit.section), key = TrimView(edit.key);
    auto it = firstSection.find(UpperAscii(sectionName));
    if (it == firstSection.end()) {
      Section added{UpperAscii(sectionName), {}, true, true, {}};
      added.rows.push_back({{}, "\r\n", "[" + std::string(sectionName) + "]", true});
      added.rows.push_back({{}, "\r\n", std::string(key) + "=" + value, true});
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
      ParsedLine p = ParseLine(rows[i].Content());
      if (p.kind != LineKind::Key) continue;
      lastKey = i;
      if (SameName(p.name, key)) {
        rows[i].owned = std::string(rows[i].Content().substr(0, p.valueStart)) + value;
        rows[i].isOwned = true;
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    if (rows[lastKey].eol.empty()) rows[lastKey].eol = "\r\n";
    rows.insert(rows.begin() + static_cast<long>(lastKey) + 1,
                Row{{}, "\r\n", std::string(key) + "=" + value, true});
  }

  std::string out;
  out.reserve(text.size() + 64 * edits.size());
  for (const Section& s : sections) {
    if (s.added && !out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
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

FileResult ProfileWriteBatch(const std::string& file, const std::vector<ProfileEdit>& edits) {
  bool read = false;
  std::string error;
  std::string text = ReadDecoded(file, &read, &error);
  // Only a missing file starts empty; one that is there but cannot be read would
  // otherwise be replaced by the edits alone, losing every other key.
  if (!read && error != ErrorText(ENOENT)) return FileResult::Fail(error);
  return WriteFileAtomic(file, ApplyProfileEdits(text, edits));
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
  auto s = sections_.find(UpperAscii(TrimView(section)));
  if (s == sections_.end()) return std::nullopt;
  auto k = s->second.find(UpperAscii(TrimView(key)));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

}  // namespace qv
