#include "platform/Profile.h"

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

std::optional<std::string> LookupInText(std::string_view text, std::string_view section,
                                        std::string_view key) {
  std::string_view wantSection = TrimView(section), wantKey = TrimView(key);
  bool inSection = false, seenSection = false;
  size_t i = 0;
  while (i <= text.size()) {
    size_t end = text.find_first_of("\r\n", i);
    std::string_view line = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    // Cheap test first: only lines that can be a header or hold our key are parsed.
    ParsedLine p = ParseLine(line);
    if (p.kind == LineKind::Section) {
      if (inSection) return std::nullopt;  // the first matching section is the only one read
      if (!seenSection && SameName(p.name, wantSection)) inSection = seenSection = true;
    } else if (inSection && p.kind == LineKind::Key && SameName(p.name, wantKey)) {
      return Unquote(p.value);
    }
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return std::nullopt;
}

std::string ReadDecoded(const std::string& file, bool* exists = nullptr) {
  std::string bytes;
  bool ok = ReadWholeFile(file, bytes);
  if (exists) *exists = ok;
  if (!ok) return {};
  return DecodeFileText(bytes);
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

std::string ProfileRead(const std::string& file, std::string_view section, std::string_view key) {
  std::optional<std::string> value = ProfileLookup(file, section, key);
  if (!value) return {};
  return TrimSpace(FirstChars(*value, kProfileValueLimit));
}

std::string ApplyProfileEdits(std::string_view text, const std::vector<ProfileEdit>& edits) {
  // Lines are kept as views into the original text; only edited or added lines own new text.
  struct Doc {
    std::string_view content, eol;
    std::string owned;  // when not empty-marked, replaces content
    bool isOwned = false;
  };
  std::vector<Doc> doc;
  for (const Line& l : SplitLines(text)) doc.push_back({l.content, l.eol, {}, false});

  auto contentOf = [](const Doc& d) -> std::string_view { return d.isOwned ? std::string_view(d.owned) : d.content; };

  for (const ProfileEdit& edit : edits) {
    std::string value = CleanValue(edit.value);
    std::string_view section = TrimView(edit.section), key = TrimView(edit.key);
    // Find the first matching section and, in it, the key and the last key line.
    long header = -1, lastKey = -1, found = -1;
    for (size_t i = 0; i < doc.size(); ++i) {
      ParsedLine p = ParseLine(contentOf(doc[i]));
      if (p.kind == LineKind::Section) {
        if (header >= 0) break;
        if (SameName(p.name, section)) header = static_cast<long>(i);
      } else if (header >= 0 && p.kind == LineKind::Key) {
        lastKey = static_cast<long>(i);
        if (SameName(p.name, key)) {
          found = static_cast<long>(i);
          break;
        }
      }
    }
    if (found >= 0) {
      Doc& d = doc[found];
      std::string_view line = contentOf(d);
      ParsedLine p = ParseLine(line);
      std::string rewritten = std::string(line.substr(0, p.valueStart)) + value;
      d.owned = std::move(rewritten);
      d.isOwned = true;
      continue;
    }
    Doc added{{}, "\r\n", std::string(key) + "=" + value, true};
    if (header >= 0) {
      long after = lastKey >= 0 ? lastKey : header;
      if (doc[after].eol.empty()) doc[after].eol = "\r\n";
      doc.insert(doc.begin() + after + 1, std::move(added));
    } else {
      if (!doc.empty() && doc.back().eol.empty()) doc.back().eol = "\r\n";
      doc.push_back({{}, "\r\n", "[" + std::string(section) + "]", true});
      doc.push_back(std::move(added));
    }
  }

  std::string out;
  out.reserve(text.size() + 64 * edits.size());
  for (const Doc& d : doc) {
    out += contentOf(d);
    out += d.eol;
  }
  return out;
}

bool ProfileWriteBatch(const std::string& file, const std::vector<ProfileEdit>& edits) {
  std::string text = ReadDecoded(file);
  return WriteFileAtomic(file, ApplyProfileEdits(text, edits)).ok;
}

bool ProfileWrite(const std::string& file, std::string_view section, std::string_view key,
                  std::string_view value) {
  return ProfileWriteBatch(file, {{std::string(section), std::string(key), std::string(value)}});
}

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
