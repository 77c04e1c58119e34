#include "platform/Profile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/FileOps.h"
#include "platform/ProfileLine.h"
#include "platform/Text.h"

namespace qv {

using namespace profileline;

namespace {

// Where the next line break (CR or LF) is at or after `from`; npos for none.
size_t FindBreak(std::string_view text, size_t from = 0) { return FindLineBreak(text, from); }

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

// The section and key names the program passes in lose only spaces; a tab is
// part of the name.
std::string_view TrimSpaces(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string Unquote(std::string_view value) { return std::string(UnquotedView(value)); }

// True when the text before pos back to the last line break is blanks only.
bool AtLineStart(std::string_view text, size_t pos) {
  while (pos > 0) {
    char c = text[pos - 1];
    if (c == '\n' || c == '\r') return true;
    if (!IsFileBlank(c)) return false;
    --pos;
  }
  return true;
}

std::string_view LineAt(std::string_view text, size_t start) {
  size_t end = FindBreak(text, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

size_t LineStart(std::string_view text, size_t pos) {
  while (pos > 0 && text[pos - 1] != '\n' && text[pos - 1] != '\r') --pos;
  return pos;
}

// A line of a file as it is read: as UTF-8 when it is valid UTF-8, else as
// Windows-1252 decoded into `storage`, which the parsed names then point into.
ParsedLine ParseFileLine(std::string_view raw, std::string& storage) {
  if (IsValidUtf8(raw)) return ParseLine(raw);
  storage = Cp1252ToUtf8(raw);
  return ParseLine(storage);
}

// Calls found(name, lineStart, bodyStart) for each section header line in order,
// until it returns false. Outside the sections wanted only header lines matter,
// so the walk jumps from "[" to "[".
template <typename Found>
void ForEachHeader(std::string_view text, Found found) {
  for (size_t pos = 0; (pos = text.find('[', pos)) != std::string_view::npos; ++pos) {
    if (!AtLineStart(text, pos)) continue;
    const size_t ls = LineStart(text, pos);
    std::string decoded;
    const ParsedLine p = ParseFileLine(LineAt(text, ls), decoded);
    if (p.kind != LineKind::Section) continue;
    const size_t eol = FindBreak(text, pos);
    const size_t body = eol == std::string_view::npos ? text.size() : eol + 1;
    if (!found(p.name, ls, body)) return;
    pos = body - 1;
  }
}

// Where the lines of the first section of that name begin; npos when there is none.
size_t SectionBody(std::string_view text, std::string_view section) {
  const std::string want = DecodeLine(TrimSpaces(section));
  size_t bodyStart = std::string_view::npos;
  ForEachHeader(text, [&](std::string_view name, size_t, size_t body) {
    if (!SameName(name, want)) return true;
    bodyStart = body;
    return false;
  });
  return bodyStart;
}

std::optional<std::string> LookupInText(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::string wantKey = DecodeLine(TrimSpaces(key));
  const size_t bodyStart = SectionBody(text, section);
  if (bodyStart == std::string_view::npos) return std::nullopt;
  size_t i = bodyStart;
  while (i < text.size()) {
    size_t end = FindBreak(text, i);
    std::string_view line = text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
    ParsedLine p = ParseLine(line);
    if (p.kind == LineKind::Section) return std::nullopt;  // the first matching section is the only one read
    if (p.kind == LineKind::Key && SameName(p.name, wantKey)) return Unquote(p.value);
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return std::nullopt;
}

// Reads the file into `bytes` and decodes it there; false when it cannot be read
// (bytes then empty). The encoding is looked at once, in one pass for the common
// case, UTF-8 without a byte-order mark, which is the text as it is.
bool ReadDecodedInto(const std::string& file, std::string& bytes, FileKind kind) {
  if (!ReadWholeFile(file, bytes, kTextFileLimit, kind).ok) return false;
  const std::string_view start = std::string_view(bytes).substr(0, 3);
  if (start.substr(0, 2) != kUtf16LeBom && start.substr(0, 2) != kUtf16BeBom && start != kUtf8Bom &&
      IsValidUtf8(bytes))
    return true;
  bytes = DecodeFileText(bytes);
  return true;
}

std::string ReadDecoded(const std::string& file, bool* exists = nullptr, FileKind kind = FileKind::Document) {
  std::string bytes;
  const bool ok = ReadDecodedInto(file, bytes, kind);
  if (exists) *exists = ok;
  return bytes;
}

// The buffer a read that keeps nothing of the file's bytes reads it into (a write,
// a section read), kept for the next one: a page step reads a store of the same
// size again and again, and a fresh buffer above the allocator's mapping
// threshold (32 MiB) would be mapped, faulted in page by page and unmapped each time.
std::string& ReusedReadBuffer() {
  static thread_local std::string bytes;
  return bytes;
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
  for (const TextLine& l : SplitLines(bytes)) {
    if (IsAscii(l.content)) continue;
    if (IsValidUtf8(l.content)) return false;
    any1252 = true;
  }
  return any1252;
}

// The line break new lines get: the file's first one, CRLF for a file without any.
std::string_view FileLineBreak(std::string_view text) {
  size_t end = FindBreak(text);
  if (end == std::string_view::npos) return "\r\n";
  if (text[end] == '\r') return text.substr(end, end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  return "\n";
}

// How the lines of an 8-bit file that a write makes are encoded. Whether the file
// is Windows-1252 is asked only for a line beyond ASCII, which is the same bytes
// either way otherwise: a page of plain answers costs no pass over the whole file.
class LineCoding {
 public:
  static LineCoding Of8BitFile(std::string_view body) { return LineCoding(body, true); }
  static LineCoding Utf8Only() { return LineCoding({}, false); }
  bool AllowCp1252() const { return allowCp1252_; }
  // New lines in Windows-1252 where they can be.
  bool FileIsCp1252() const {
    if (!fileIsCp1252_) fileIsCp1252_ = allowCp1252_ && IsCp1252File(body_);
    return *fileIsCp1252_;
  }

 private:
  LineCoding(std::string_view body, bool allowCp1252) : body_(body), allowCp1252_(allowCp1252) {}
  std::string_view body_;
  bool allowCp1252_;  // false for text that goes back to UTF-16
  mutable std::optional<bool> fileIsCp1252_;
};

// A written line in Windows-1252 when asked and every character has a byte there;
// otherwise in UTF-8, which the per-line read gives back exactly. Windows-1252
// bytes that happen to be valid UTF-8 ("Ã©" is C3 A9, the UTF-8 of "é") would be
// read back as UTF-8, so such a line is written in UTF-8 too.
std::string EncodeLine(std::string_view utf8, bool cp1252) {
  if (cp1252)
    if (std::optional<std::string> bytes = Utf8ToCp1252(utf8); bytes && !IsValidUtf8(*bytes)) return *bytes;
  return std::string(utf8);
}

// A new line of an 8-bit file, in the file's own encoding.
std::string EncodeNewLine(std::string_view utf8, const LineCoding& coding) {
  if (IsAscii(utf8)) return std::string(utf8);
  return EncodeLine(utf8, coding.FileIsCp1252());
}

// An edited file as pieces in order: spans of the original bytes, which are
// written as they are, and the lines the edits made.
struct EditedText {
  std::vector<std::string_view> pieces;
  std::deque<std::string> owned;  // a deque keeps each string in place as it grows

  void Add(std::string_view piece) {
    if (piece.empty()) return;
    // Spans that follow each other in memory are the same bytes as one span.
    if (!pieces.empty() && pieces.back().data() + pieces.back().size() == piece.data())
      pieces.back() = std::string_view(pieces.back().data(), pieces.back().size() + piece.size());
    else
      pieces.push_back(piece);
  }
  void AddOwned(std::string text) {
    owned.push_back(std::move(text));
    Add(owned.back());
  }
  bool Empty() const { return pieces.empty(); }
  char Last() const { return pieces.back().back(); }
  std::string Join() const {
    size_t size = 0;
    for (std::string_view p : pieces) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : pieces) out += p;
    return out;
  }
};

void ApplyEditsToLines(std::string_view text, const std::vector<ProfileEdit>& edits, const LineCoding& coding,
                       EditedText& out) {
  // Only the sections the edits name are split into lines; every other byte of
  // the file stays in the spans between them, so a large file costs one pass over
  // its header lines and the write of its bytes.
  struct Row {
    std::string_view content, eol;
    std::string owned;
    bool isOwned = false;
    std::string_view Content() const { return isOwned ? std::string_view(owned) : content; }
  };
  struct Section {
    std::string name;                                                     // as the edits give it, decoded
    size_t start = std::string_view::npos, end = std::string_view::npos;  // header line included
    bool added = false;
    std::vector<Row> rows;  // rows[0] is the header once split
  };
  out.owned.emplace_back(FileLineBreak(text));
  const std::string_view lineBreak = out.owned.back();

  // The sections the edits name, each once, in the order first named. A page
  // names two; an import names many, which are then found by their upper-cased name.
  std::vector<Section> sections;
  std::unordered_map<std::string, size_t> byName;
  constexpr size_t kFewSections = 8;
  auto find = [&](std::string_view name) -> size_t {
    if (sections.size() <= kFewSections) {
      for (size_t i = 0; i < sections.size(); ++i)
        if (SameName(sections[i].name, name)) return i;
      return std::string_view::npos;
    }
    auto it = byName.find(UpperAscii(name));
    return it == byName.end() ? std::string_view::npos : it->second;
  };
  std::vector<size_t> sectionOf(edits.size(), std::string_view::npos);
  for (size_t e = 0; e < edits.size(); ++e) {
    if (NameProblem(edits[e])) continue;
    std::string name = DecodeLine(TrimSpaces(edits[e].section));
    size_t i = find(name);
    if (i == std::string_view::npos) {
      i = sections.size();
      sections.push_back({std::move(name), std::string_view::npos, std::string_view::npos, false, {}});
      if (sections.size() == kFewSections + 1)
        for (size_t j = 0; j < sections.size(); ++j) byName.emplace(UpperAscii(sections[j].name), j);
      else if (sections.size() > kFewSections + 1)
        byName.emplace(UpperAscii(sections.back().name), i);
    }
    sectionOf[e] = i;
  }
  // Where the first section of each name lies in the file; it ends where the next
  // header line begins.
  Section* open = nullptr;
  size_t unfound = sections.size();
  ForEachHeader(text, [&](std::string_view name, size_t lineStart, size_t) {
    if (open) {
      open->end = lineStart;
      open = nullptr;
    }
    if (unfound == 0) return false;
    const size_t i = find(name);
    if (i != std::string_view::npos && sections[i].start == std::string_view::npos) {
      sections[i].start = lineStart;
      open = &sections[i];
      --unfound;
    }
    return true;
  });
  if (open) open->end = text.size();

  for (size_t e = 0; e < edits.size(); ++e) {
    if (sectionOf[e] == std::string_view::npos) continue;
    const ProfileEdit& edit = edits[e];
    Section& section = sections[sectionOf[e]];
    // Names and value as UTF-8, decoded by the rule the lines of the file are read
    // by, so that they match and read back as those lines do.
    std::string value = DecodeLine(CleanValue(edit.value));
    std::string key = DecodeLine(TrimSpaces(edit.key));
    if (section.start == std::string_view::npos && !section.added) {
      section.added = true;
      section.rows.push_back({{}, lineBreak, EncodeNewLine("[" + section.name + "]", coding), true});
      section.rows.push_back({{}, lineBreak, EncodeNewLine(key + "=" + value, coding), true});
      continue;
    }
    if (section.rows.empty())
      for (const TextLine& l : SplitLines(text.substr(section.start, section.end - section.start)))
        section.rows.push_back({l.content, l.eol, {}, false});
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
        std::string edited = line.substr(0, p.valueStart) + value;
        if (!IsAscii(edited)) {
          const bool cp1252 =
              coding.AllowCp1252() && (!IsValidUtf8(raw) || (IsAscii(raw) && coding.FileIsCp1252()));
          edited = EncodeLine(edited, cp1252);
        }
        rows[i].owned = std::move(edited);
        rows[i].isOwned = true;
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    if (rows[lastKey].eol.empty()) rows[lastKey].eol = lineBreak;
    rows.insert(rows.begin() + static_cast<long>(lastKey) + 1,
                Row{{}, lineBreak, EncodeNewLine(key + "=" + value, coding), true});
  }

  auto addRows = [&](Section& section) {
    for (Row& r : section.rows) {
      if (r.isOwned)
        out.AddOwned(std::move(r.owned));
      else
        out.Add(r.content);
      out.Add(r.eol);
    }
  };
  std::vector<Section*> inFile;
  for (Section& section : sections)
    if (section.start != std::string_view::npos) inFile.push_back(&section);
  std::sort(inFile.begin(), inFile.end(),
            [](const Section* a, const Section* b) { return a->start < b->start; });
  size_t done = 0;
  for (Section* section : inFile) {
    out.Add(text.substr(done, section->start - done));
    if (section->rows.empty())
      out.Add(text.substr(section->start, section->end - section->start));
    else
      addRows(*section);
    done = section->end;
  }
  out.Add(text.substr(done));
  for (Section& section : sections) {
    if (!section.added) continue;
    if (!out.Empty() && out.Last() != '\n' && out.Last() != '\r') out.Add(lineBreak);
    addRows(section);
  }
}

// The edited bytes of a whole file, BOM and encoding kept, as pieces.
void EditFileBytes(std::string_view bytes, const std::vector<ProfileEdit>& edits, EditedText& out) {
  // UTF-16 is edited as UTF-8 that keeps even unpaired surrogates, so every line
  // an edit does not touch goes back to the very same bytes.
  for (bool bigEndian : {false, true}) {
    std::string_view bom = bigEndian ? kUtf16BeBom : kUtf16LeBom;
    if (bytes.substr(0, bom.size()) != bom) continue;
    std::string_view body = bytes.substr(bom.size());
    std::string_view oddByte = body.substr(body.size() - body.size() % 2);
    std::string text = Utf16ToUtf8(body, bigEndian, true);
    EditedText edited;
    ApplyEditsToLines(text, edits, LineCoding::Utf8Only(), edited);
    out.Add(bom);
    out.AddOwned(Utf8ToUtf16(edited.Join(), bigEndian));
    out.Add(oddByte);
    return;
  }
  std::string_view bom = bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom ? kUtf8Bom : std::string_view();
  std::string_view body = bytes.substr(bom.size());
  out.Add(bom);
  ApplyEditsToLines(body, edits, LineCoding::Of8BitFile(body), out);
}

}  // namespace

namespace {

// A lookup that reads the file in blocks and keeps only the line being read, so
// that a file of any size costs a block of memory. Lines are decoded one by one,
// as DecodeFileText decodes them; outside the wanted section only the lines that
// begin with "[" are looked at.
class StreamingLookup {
 public:
  StreamingLookup(std::string_view section, std::string_view key)
      : wantSection_(DecodeLine(TrimSpaces(section))), wantKey_(DecodeLine(TrimSpaces(key))) {}

  // Reads the lines of a region that begins at a line start; true once the
  // answer is known (found, or the wanted section ended).
  bool Scan(std::string_view region) {
    size_t i = 0;
    while (i < region.size()) {
      if (!inSection_) {
        const size_t bracket = region.find('[', i);
        if (bracket == std::string_view::npos) return false;
        if (!AtLineStart(region, bracket)) {
          i = bracket + 1;
          continue;
        }
        i = LineStart(region, bracket);
      }
      size_t end = FindBreak(region, i);
      if (end == std::string_view::npos) end = region.size();
      std::string decoded;
      const ParsedLine p = ParseFileLine(region.substr(i, end - i), decoded);
      if (!inSection_) {
        inSection_ = p.kind == LineKind::Section && SameName(p.name, wantSection_);
      } else if (p.kind == LineKind::Section) {
        return true;  // the first matching section is the only one read
      } else if (p.kind == LineKind::Key && SameName(p.name, wantKey_)) {
        found_ = Unquote(p.value);
        return true;
      }
      i = end + 1;
    }
    return false;
  }
  std::optional<std::string>& Found() { return found_; }

 private:
  std::string wantSection_, wantKey_;
  bool inSection_ = false;
  std::optional<std::string> found_;
};

constexpr size_t kLookupBlock = 64 * 1024;

}  // namespace

namespace {
// The files the thread's ProfileReadsOnce has read, by path and kind, and nothing
// for one that is not there (a settings layer that was never made); a file that
// could not be read whole is not kept, and is read again as if there were no scope.
using KeptFiles = std::map<std::pair<std::string, FileKind>, std::optional<std::string>>;
thread_local KeptFiles* readOnce = nullptr;

// The lookup in a file's bytes as ProfileLookup reads them; nothing for UTF-16,
// which is decoded whole.
std::optional<std::optional<std::string>> LookupInBytes(std::string_view all, std::string_view section,
                                                        std::string_view key) {
  if (all.substr(0, 2) == kUtf16LeBom || all.substr(0, 2) == kUtf16BeBom) return std::nullopt;
  if (all.substr(0, 3) == kUtf8Bom) all.remove_prefix(3);
  StreamingLookup lookup(section, key);
  lookup.Scan(all);
  return std::move(lookup.Found());
}
}  // namespace

ProfileReadsOnce::ProfileReadsOnce() : outermost_(readOnce == nullptr) {
  if (outermost_) readOnce = new KeptFiles;
}

ProfileReadsOnce::~ProfileReadsOnce() {
  if (!outermost_) return;
  delete readOnce;
  readOnce = nullptr;
}

std::optional<std::string> ProfileLookup(const std::string& file, std::string_view section,
                                         std::string_view key, FileKind kind) {
  if (readOnce) {
    auto kept = readOnce->find({file, kind});
    if (kept == readOnce->end()) {
      std::string bytes;
      const FileResult read = ReadWholeFile(file, bytes, kTextFileLimit, kind);
      if (read.ok)
        kept = readOnce->emplace(std::make_pair(file, kind), std::move(bytes)).first;
      else if (read.kind == FileError::Missing)
        kept = readOnce->emplace(std::make_pair(file, kind), std::nullopt).first;
    }
    if (kept != readOnce->end()) {
      if (!kept->second) return std::nullopt;
      if (std::optional<std::optional<std::string>> found = LookupInBytes(*kept->second, section, key))
        return std::move(*found);
    }
  }
  const int fd = OpenFileToRead(file, nullptr, kind);
  if (fd < 0) return std::nullopt;
  StreamingLookup lookup(section, key);
  // The buffer holds the line not yet complete, then the next block read; it grows
  // only for a line longer than a block.
  std::string buffer(kLookupBlock, '\0');
  size_t held = 0;
  bool first = true, utf16 = false;
  for (;;) {
    if (buffer.size() - held < kLookupBlock / 2) buffer.resize(buffer.size() * 2);
    const ssize_t n = ::read(fd, buffer.data() + held, buffer.size() - held);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;  // read as far as it went
    held += static_cast<size_t>(n);
    size_t skip = 0;
    if (first && (held >= 3 || n == 0)) {
      first = false;
      const std::string_view start(buffer.data(), held);
      // UTF-16 is decoded whole, as it always was; a UTF-8 byte-order mark is no text.
      utf16 = start.substr(0, 2) == kUtf16LeBom || start.substr(0, 2) == kUtf16BeBom;
      if (utf16) break;
      if (start.substr(0, 3) == kUtf8Bom) skip = 3;
    } else if (first) {
      continue;
    }
    // At the end the last line is complete too; before it, only up to the last break.
    const std::string_view all(buffer.data() + skip, held - skip);
    const size_t lastBreak = all.find_last_of("\r\n");
    const size_t complete = n == 0 ? all.size() : lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    if (lookup.Scan(all.substr(0, complete)) || n == 0) break;
    const size_t rest = all.size() - complete;
    std::memmove(buffer.data(), all.data() + complete, rest);
    held = rest;
  }
  ::close(fd);
  if (utf16) {
    bool exists = false;
    std::string text = ReadDecoded(file, &exists, kind);
    if (!exists) return std::nullopt;
    return LookupInText(text, section, key);
  }
  return std::move(lookup.Found());
}

std::string ProfileReadValue(const std::optional<std::string>& stored) {
  if (!stored) return {};
  return TrimSpace(FirstChars(*stored, kProfileValueLimit));
}

std::string ProfileRead(const std::string& file, std::string_view section, std::string_view key) {
  return ProfileReadValue(ProfileLookup(file, section, key));
}

std::string ApplyProfileEdits(std::string_view bytes, const std::vector<ProfileEdit>& edits) {
  EditedText edited;
  EditFileBytes(bytes, edits, edited);
  return edited.Join();
}

FileResult ProfileWriteBatch(const std::string& file, const std::vector<ProfileEdit>& edits, FileKind kind) {
  for (const ProfileEdit& edit : edits)
    if (std::optional<std::string> problem = NameProblem(edit))
      return FileResult::Fail(FileError::Other, *problem);
  std::string& bytes = ReusedReadBuffer();
  // Only a missing file starts empty; one that is there but cannot be read would
  // otherwise be replaced by the edits alone, losing every other key.
  if (FileResult read = ReadWholeFile(file, bytes, kTextFileLimit, kind);
      !read && read.kind != FileError::Missing)
    return read;
  EditedText edited;
  EditFileBytes(bytes, edits, edited);
  return WriteFileAtomic(file, edited.pieces, kind);
}

FileResult ProfileWrite(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value, FileKind kind) {
  return ProfileWriteBatch(file, {{std::string(section), std::string(key), std::string(value)}}, kind);
}

std::string ProfileFileText(const std::string& file, FileKind kind) {
  return ReadDecoded(file, nullptr, kind);
}

ProfileSection ProfileSection::ParseBody(std::string_view body) {
  ProfileSection s;
  s.exists_ = true;
  for (size_t i = 0; i < body.size();) {
    size_t end = FindBreak(body, i);
    if (end == std::string_view::npos) end = body.size();
    const ParsedLine p = ParseLine(body.substr(i, end - i));
    if (p.kind == LineKind::Section) break;  // the next section begins
    if (p.kind == LineKind::Key) s.keys_.try_emplace(UpperAscii(p.name), Unquote(p.value));
    i = end + 1;
  }
  return s;
}

ProfileSection ProfileSection::Load(const std::string& file, std::string_view section, FileKind kind) {
  std::string& bytes = ReusedReadBuffer();
  if (!ReadDecodedInto(file, bytes, kind)) return {};
  return Find(bytes, section);
}

ProfileSection ProfileSection::Find(std::string_view text, std::string_view section) {
  const size_t body = SectionBody(text, section);
  if (body == std::string_view::npos) return {};
  return ParseBody(text.substr(body));
}

std::optional<std::string> ProfileSection::Lookup(std::string_view key) const {
  auto k = keys_.find(UpperAscii(DecodeLine(TrimSpaces(key))));
  if (k == keys_.end()) return std::nullopt;
  return k->second;
}

namespace {
// FNV-1a of a name as SameName compares it: ASCII letters in upper case.
uint64_t NameHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The name of the section whose header line begins at lineStart, as ForEachHeader reads it.
bool HeaderNamed(std::string_view text, size_t lineStart, std::string_view want) {
  const std::string_view raw = LineAt(text, lineStart);
  std::string decoded;
  if (!IsValidUtf8(raw)) decoded = DecodeLine(raw);
  return SameName(ParseLine(decoded.empty() ? raw : std::string_view(decoded)).name, want);
}
}  // namespace

ProfileSections::ProfileSections(std::string text) : text_(std::move(text)) {
  ForEachHeader(text_, [&](std::string_view name, size_t line, size_t body) {
    const std::less_equal<const char*> notAfter;
    const bool inText =
        notAfter(text_.data(), name.data()) && notAfter(name.data(), text_.data() + text_.size());
    inFileOrder_.push_back({NameHash(name), line,
                            inText ? static_cast<size_t>(name.data() - text_.data()) : std::string_view::npos,
                            name.size(), body});
    return true;
  });
}

ProfileSections ProfileSections::Read(const std::string& file, FileKind kind) {
  std::string bytes;
  bytes.swap(ReusedReadBuffer());
  if (!ReadDecodedInto(file, bytes, kind)) bytes.clear();
  return ProfileSections(std::move(bytes));
}

ProfileText ProfileText::Read(const std::string& file, FileKind kind) {
  std::string bytes;
  bytes.swap(ReusedReadBuffer());
  if (!ReadWholeFile(file, bytes, kTextFileLimit, kind).ok) bytes.clear();
  ProfileText text(std::move(bytes), false);
  const std::string_view start = text.Text().substr(0, 3);
  if (start.substr(0, 2) == kUtf16LeBom || start.substr(0, 2) == kUtf16BeBom || start == kUtf8Bom)
    text.Decode();
  return text;
}

ProfileText ProfileText::Decoded(std::string text) { return ProfileText(std::move(text), true); }

void ProfileText::Decode() {
  if (!decoded_) text_ = DecodeFileText(text_);
  decoded_ = true;
}

ProfileText::~ProfileText() {
  std::string& kept = ReusedReadBuffer();
  if (text_.capacity() > kept.capacity()) kept.swap(text_);
}

ProfileSections::~ProfileSections() {
  // The larger buffer is kept; a moved-from text has none to give.
  std::string& kept = ReusedReadBuffer();
  if (text_.capacity() > kept.capacity()) kept.swap(text_);
}

std::string_view ProfileSections::Body(std::string_view section) const {
  if (!indexed_) {
    // A caller that walks the sections in file order never needs the index.
    headers_.reserve(inFileOrder_.size());
    for (const Placed& header : inFileOrder_) headers_.push_back({header.nameHash, header.line, header.body});
    std::sort(headers_.begin(), headers_.end(), [](const Header& a, const Header& b) {
      return a.nameHash != b.nameHash ? a.nameHash < b.nameHash : a.line < b.line;
    });
    indexed_ = true;
  }
  const std::string want = DecodeLine(TrimSpaces(section));
  const uint64_t hash = NameHash(want);
  auto it = std::lower_bound(headers_.begin(), headers_.end(), hash,
                             [](const Header& h, uint64_t value) { return h.nameHash < value; });
  // The first section of a name is the one read: the earliest in the file of those
  // with the hash whose name is the one asked for.
  for (; it != headers_.end() && it->nameHash == hash; ++it)
    if (HeaderNamed(text_, it->line, want))
      // A section's lines run to the next header line, where the readers stop.
      return std::string_view(text_).substr(it->body);
  return {};
}

ProfileSection ProfileSections::Section(std::string_view section) const {
  const std::string_view body = Body(section);
  if (!body.data()) return {};
  return ProfileSection::ParseBody(body);
}

std::optional<std::string> ProfileSections::Lookup(std::string_view section, std::string_view key) const {
  return Section(section).Lookup(key);
}

void ProfileSections::ForEachKey(std::string_view section,
                                 const std::function<void(std::string_view, std::string_view)>& take) const {
  for (std::string_view lines = Body(section), name, value; NextKey(lines, name, value);) take(name, value);
}

void ProfileSections::ForEachSection(
    const std::function<void(std::string_view, std::string_view)>& take) const {
  const std::string_view text = text_;
  for (const Placed& header : inFileOrder_) {
    if (header.name != std::string_view::npos) {
      take(text.substr(header.name, header.nameSize), text.substr(header.body));
      continue;
    }
    std::string decoded;
    take(ParseFileLine(LineAt(text, header.line), decoded).name, text.substr(header.body));
  }
}

namespace {

// Where a line from `from` ends (at its break or the text's end) and where its
// first "=" and first NUL are before that (npos for none).
struct LineMarks {
  size_t end, eq = std::string_view::npos, nul = std::string_view::npos;
};

LineMarks ScanLine(std::string_view text) {
  LineMarks m{text.size()};
  const char* const data = text.data();
  size_t i = 0;
  auto note = [&](size_t& at, size_t pos) {
    if (at == std::string_view::npos) at = pos;
  };
#if defined(__SSE2__)
  const __m128i lfs = _mm_set1_epi8('\n'), crs = _mm_set1_epi8('\r'), eqs = _mm_set1_epi8('='),
                nuls = _mm_setzero_si128();
  // A NUL is rare: it is looked for with the breaks, and the block that holds one
  // is read again byte by byte below.
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(block, lfs), _mm_cmpeq_epi8(block, crs)), _mm_cmpeq_epi8(block, nuls))));
    unsigned eq = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, eqs)));
    if (stops != 0) {
      const unsigned at = static_cast<unsigned>(__builtin_ctz(stops));
      if (data[i + at] == '\0') break;
      eq &= (1u << at) - 1;
      if (eq != 0) note(m.eq, i + static_cast<size_t>(__builtin_ctz(eq)));
      m.end = i + at;
      return m;
    }
    if (eq != 0) note(m.eq, i + static_cast<size_t>(__builtin_ctz(eq)));
  }
#endif
  for (; i < text.size(); ++i) {
    const char c = data[i];
    if (c == '\n' || c == '\r') {
      m.end = i;
      return m;
    }
    if (c == '=') note(m.eq, i);
    if (c == '\0') note(m.nul, i);
  }
  return m;
}

}  // namespace

bool ProfileSections::NextKey(std::string_view& lines, std::string_view& name, std::string_view& value) {
  while (!lines.empty()) {
    const LineMarks m = ScanLine(lines);
    const std::string_view line = lines.substr(0, m.end);
    // A CR LF is passed over whole: the empty line between the two is read as nothing.
    size_t next = m.end == lines.size() ? m.end : m.end + 1;
    if (next < lines.size() && lines[m.end] == '\r' && lines[next] == '\n') ++next;
    lines.remove_prefix(next);
    if (m.nul != std::string_view::npos) {  // the text stops at the NUL: read as every read reads it
      const ParsedLine p = ParseLine(line);
      if (p.kind == LineKind::Section) break;
      if (p.kind != LineKind::Key) continue;
      name = p.name;
      value = UnquotedView(p.value);
      return true;
    }
    // ParseLine's rules for a line without a NUL, with its "=" already found.
    size_t first = 0;
    while (first < line.size() && IsFileBlank(line[first])) ++first;
    if (first == line.size() || line[first] == ';') continue;
    if (line[first] == '[') break;
    if (m.eq == std::string_view::npos) continue;
    name = TrimView(line.substr(0, m.eq));
    value = UnquotedView(TrimView(line.substr(m.eq + 1)));
    return true;
  }
  lines = {};
  return false;
}

ProfileSnapshot ProfileSnapshot::Load(const std::string& file, FileKind kind) {
  return Parse(ReadDecoded(file, nullptr, kind));
}

ProfileSnapshot ProfileSnapshot::Parse(std::string_view text) {
  ProfileSnapshot s;
  std::map<std::string, std::string, std::less<>>* current = nullptr;
  for (const TextLine& l : SplitLines(text)) {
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

std::optional<std::string> ProfileSnapshot::Lookup(std::string_view section, std::string_view key) const {
  auto s = sections_.find(UpperAscii(DecodeLine(TrimSpaces(section))));
  if (s == sections_.end()) return std::nullopt;
  auto k = s->second.find(UpperAscii(DecodeLine(TrimSpaces(key))));
  if (k == s->second.end()) return std::nullopt;
  return k->second;
}

}  // namespace qv
