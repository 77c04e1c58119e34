// The checker's rules. Values are read through the profile reader and the page
// engine's own list rules; the scan only tells where each key stands.
#include "check/FormCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include "check/PatternFault.h"
#include "check/ScriptScan.h"
#include "check/Spelling.h"
#include "pages/PageParts.h"
#include "pages/FieldTypes.h"
#include "platform/FileOps.h"
#include "platform/Language.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/DefaultForm.h"
#include "store/ListFile.h"
#include "store/Script.h"
#include "store/Settings.h"
#include "store/SettingsLayers.h"

namespace qv::check {
namespace {

using Severity = Finding::Severity;

// CheckHeader reports each of these when it is missing or empty, so a key a form may leave out
// belongs in kOptionalHeaderKeys instead. IndexScriptKeys accepts the names of both lists, and
// SuggestKey offers both as spelling suggestions.
const std::vector<std::string> kHeaderKeys = {"FormTitle", "PageBitmap", "TitleBitmap", "TotalPages",
                                              "Alias"};
// Header keys a form may leave out.
const std::vector<std::string> kOptionalHeaderKeys = {"FormId", "DataPart", "Review", "EncryptKey"};
// The keys of one field of a page, F<n>LABEL<k>, F<n>HINT<k> and the others, k = 1 to 6.
const std::vector<std::string> kFieldKeys = [] {
  std::vector<std::string> keys;
  // Nine stems times six digits give 54 suffixes, LABEL1 to MESSAGE6. CheckFields takes the field
  // number from the last character, so a stem must stay followed by exactly one digit.
  for (const char* stem : {"LABEL", "DEFAULT", "HINT", "NAME", "TYPE", "MIN", "MAX", "PATTERN", "MESSAGE"})
    for (char k = '1'; k <= '6'; ++k) keys.push_back(stem + std::string(1, k));
  return keys;
}();
// The suffixes ParsePageKey accepts after F<n>. It copies kFieldKeys, and objects of one source
// file are initialised from top to bottom, so kFieldKeys must stay above it or the copy would be
// taken from an empty vector.
const std::vector<std::string> kPageSuffixes = [] {
  std::vector<std::string> suffixes = {"FIELD", "SWITCH",     "LABELS",   "LIST1",     "LIST2",
                                       "SKIP",  "SMARTRADIO", "REQUIRED", "LISTFILE1", "LISTFILE2"};
  suffixes.insert(suffixes.end(), kFieldKeys.begin(), kFieldKeys.end());
  return suffixes;
}();
// Used only to suggest a spelling; whether a kind is accepted is decided by pages::FrameOfKind. A
// new kind therefore has to be known in both places, and CheckFields must give it a highest field
// number.
const std::vector<std::string> kKinds = {"EDITS", "SCROLL", "RADIOS", "CHECKS", "LISTS", "EDITLISTS"};
// Also the limit for the items of a LABELS and of a SKIP list.
constexpr int kMaxSwitchItems = 6;
constexpr int kMaxListItems = 20;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A page key split up: "F12SWITCH" is page 12, suffix SWITCH; "I3" is page 3, no suffix.
struct PageKey {
  // Kept as written beside the number, so that a leading zero in F012SWITCH can still be seen
  // after page has become 12.
  std::string digits;
  std::string suffix;
  long page = 0;
};

// Expects the name in upper case. F12SWITCH gives digits 12 and suffix SWITCH, I3 gives digits 3
// and no suffix; F without digits, I3X and an F key with an unlisted suffix give nothing, which
// sends the name on to the spelling suggestions.
std::optional<PageKey> ParsePageKey(std::string_view upperName) {
  if (upperName.size() < 2 || (upperName[0] != 'I' && upperName[0] != 'F')) return std::nullopt;
  size_t i = 1;
  while (i < upperName.size() && upperName[i] >= '0' && upperName[i] <= '9') ++i;
  if (i == 1) return std::nullopt;
  PageKey k;
  k.digits = std::string(upperName.substr(1, i - 1));
  k.suffix = std::string(upperName.substr(i));
  if (upperName[0] == 'I' && !k.suffix.empty()) return std::nullopt;
  if (upperName[0] == 'F' &&
      std::find(kPageSuffixes.begin(), kPageSuffixes.end(), k.suffix) == kPageSuffixes.end())
    return std::nullopt;
  // Seven or more digits become page 1000000 instead of going through strtol, where a long enough
  // run would overflow. A count that fits in 16 bits never reaches that page, so CheckPages
  // reports the key as lying past the last one.
  k.page = k.digits.size() > 6 ? 1000000 : std::strtol(k.digits.c_str(), nullptr, 10);
  return k;
}

// A key with a language: "I2[de]" is I2 in the language de.
struct TranslatedKey {
  std::string base, tag;
};
// For I2[de] the bracket is at 2 and the length is 6, so the tag is the 2 characters from position
// 3. The test for a found bracket comes first, which keeps back() from being called on an empty
// name. The tag is not judged here; IndexTranslation does that.
std::optional<TranslatedKey> SplitLanguage(std::string_view name) {
  const size_t open = name.find('[');
  if (open == std::string_view::npos || open == 0 || name.back() != ']') return std::nullopt;
  return TranslatedKey{std::string(name.substr(0, open)),
                       std::string(name.substr(open + 1, name.size() - open - 2))};
}

// Whether an upper-case key is a text the form shows, and so may carry a language.
bool IsShownText(std::string_view upper) {
  if (upper == "FORMTITLE") return true;
  if (upper.size() < 2 || (upper[0] != 'I' && upper[0] != 'F')) return false;
  size_t i = 1;
  while (i < upper.size() && upper[i] >= '0' && upper[i] <= '9') ++i;
  if (i == 1) return false;
  const std::string_view suffix = upper.substr(i);
  if (upper[0] == 'I') return suffix.empty();
  // LABELS is matched here as a whole word, before the loop below looks for LABEL followed by a
  // digit.
  if (suffix == "FIELD" || suffix == "LABELS" || suffix == "LIST1" || suffix == "LIST2") return true;
  // DEFAULT, NAME, TYPE, MIN, MAX and PATTERN are absent because they are not shown as text, so
  // IndexTranslation reports F1DEFAULT1[de] as never read. The digit must be 1 to 6, so LABEL7
  // does not pass.
  for (std::string_view stem : {"LABEL", "HINT", "MESSAGE"})
    if (suffix.size() == stem.size() + 1 && suffix.substr(0, stem.size()) == stem && suffix.back() >= '1' &&
        suffix.back() <= '6')
      return true;
  return false;
}

// The reverse of ParsePageKey: page 12 with SWITCH gives F12SWITCH, page 3 with an empty suffix
// gives I3. It also supplies the name shown in a message when the key itself is missing from the
// form.
std::string PageKeyName(long page, std::string_view suffix) {
  return suffix.empty() ? "I" + std::to_string(page) : "F" + std::to_string(page) + std::string(suffix);
}

// The raw comma-separated items of a value, as ListItem counts them.
std::vector<std::string> RawItems(std::string_view value) {
  std::vector<std::string> items;
  // An empty value has no items at all, while "1," has two, the second of them empty. CheckLists
  // relies on this to tell a list without choices from one with blank items.
  if (value.empty()) return items;
  size_t start = 0;
  while (true) {
    size_t comma = value.find(',', start);
    items.push_back(TrimBlanks(
        value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

// Items up to a maximum, ended at the first one that repeats the one before it.
struct ListShape {
  int read = 0;      // items the program reads
  int written = 0;   // items written in the value
  int repeatAt = 0;  // position of an item equal to the one before it, 0 when none
};

// With a maximum of 6, the items 1, 2, 2, 3 give written 4, read 2 and repeatAt 3. Callers compare
// written with repeatAt to learn whether anything after the repeat is lost, here the item 3.
ListShape ShapeOf(const std::vector<std::string>& items, int max) {
  ListShape s;
  s.written = static_cast<int>(items.size());
  // Starting from an empty string makes an empty first item count as a repeat: for ",1" nothing is
  // read and repeatAt is 1.
  std::string before;
  for (int i = 0; i < s.written && i < max; ++i) {
    if (items[i] == before) {
      s.repeatAt = i + 1;
      break;
    }
    before = items[i];
    s.read = i + 1;
  }
  return s;
}

// Checks one form file and gathers the findings. The text is held in two forms: script_ answers
// what a key's value is, scan_ answers where it stands. Run fills the shared indexes pages_,
// languages_ and suggested_ first, and the later checks read them. The indexes hold pointers to
// scanned lines, so scan_ must not be replaced once they are filled. An object serves for one Run,
// since Done moves the findings out.
class Checker {
 public:
  Checker(std::string path, FormSource source) : path_(std::move(path)), source_(std::move(source)) {}

  std::vector<Finding> Run() {
    std::string bytes;
    if (FileResult read = ReadWholeFile(path_, bytes); !read) {
      Add(Severity::Error, 0, 0, "cannot be read: " + read.error);
      return Done();
    }
    // The decoded text is fetched besides the raw bytes because CheckText needs both: the bytes to
    // judge the encoding, the text to see what the reader made of them. All later checks work on
    // the text alone.
    text_ = ProfileFileText(path_);
    if (!CheckText(bytes)) return Done();
    scan_ = ScriptScan::Of(text_);
    script_ = ProfileSnapshot::Parse(text_);
    // Such a form is refused whatever else it holds, and its pages are too many to
    // be worth a look: the one finding comes at once.
    if (const std::string total = Value("TotalPages"); PageCountTooLarge(total)) {
      const ScannedLine* at = Key("TotalPages");
      Add(Severity::Error, at ? at->line : 0, at ? at->valueColumn : 0,
          "TotalPages " + total + " is more than the " + std::to_string(kMaxPages) +
              " pages Quorvane accepts");
      return Done();
    }
    // Runs before the section is looked up, so repeats and stray lines are reported even for a
    // file without [Script]. It gives line numbers itself, because the Add overloads taking a line
    // pointer need scriptHeader_.
    CheckLayout();
    // Must be set before any finding is added through a line pointer: for a missing key those
    // helpers fall back to scriptHeader_->line.
    scriptHeader_ = scan_.FirstSection("Script");
    if (!scriptHeader_) {
      NoScriptSection();
      return Done();
    }
    // Has to come before the two checks below: CheckTranslations reads languages_, and CheckHeader
    // reads suggested_ to avoid reporting a misspelt key a second time as missing.
    IndexScriptKeys();
    CheckTranslations();
    CheckHeader();
    // Without a usable TotalPages the pages are still checked, as far as they are written.
    if (pageCount_ <= 0 && !pages_.empty()) {
      // The highest page that has a key becomes a provisional count, so a form with keys up to I4
      // is checked as four pages. countKnown_ tells CheckPages and CheckSkip not to treat that
      // number as the form's real end.
      countKnown_ = false;
      pageCount_ = std::min<long>(pages_.rbegin()->first, kMaxPages);
    }
    if (pageCount_ > 0) CheckPages();
    return Done();
  }

 private:
  void Add(Severity s, int line, int column, std::string message) {
    findings_.push_back({s, line, column, std::move(message)});
  }
  // A null line stands for a key the form does not have; the finding then points at the [Script]
  // header, where the key would belong.
  void Add(Severity s, const ScannedLine* at, std::string message) {
    if (at)
      Add(s, at->line, at->nameColumn, std::move(message));
    else
      Add(s, scriptHeader_->line, 1, std::move(message));
  }
  // As Add with a line, but pointing at the value, for a key that is right and whose content is
  // not.
  void AddAtValue(Severity s, const ScannedLine* at, std::string message) {
    if (at)
      Add(s, at->line, at->valueColumn, std::move(message));
    else
      Add(s, scriptHeader_->line, 1, std::move(message));
  }

  std::vector<Finding> Done() {
    std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return std::move(findings_);
  }

  // Callers that must tell a missing key from an empty one ask Key as well, since a plain string
  // cannot show the difference.
  std::string Value(std::string_view key) const { return ScriptValueIn(script_, key); }
  const ScannedLine* Key(std::string_view key) const { return scan_.FirstKey("Script", key); }

  // Column of item n (from 1) of a key's value, for pointing inside a list.
  int ItemColumn(const ScannedLine* at, int n) const {
    if (!at) return 1;
    std::string_view v = at->value;
    int quote = 0;
    // Items are counted inside a matching pair of quotes, and the opening quote is added back to
    // the column. For the value "1, 2,3" written with its quotes from column 11, item 2 starts at
    // offset 3 after the blank: 11 + 1 + 4 - 1 = 15.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
      v = v.substr(1, v.size() - 2);
      quote = 1;
    }
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
      size_t comma = v.find(',', start);
      // With fewer than n items the column stays at the last item there is.
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    while (start < v.size() && v[start] == ' ') ++start;
    return at->valueColumn + quote + CharColumn(v, start) - 1;
  }
  // Column of the character `offset` bytes into a pattern written as the key's value.
  int PatternColumn(const ScannedLine* at, size_t offset) const {
    // The line must not be null here, unlike in ItemColumn. The quote counts as 1 when present, so
    // offset 2 in a quoted pattern whose value starts at column 13 gives 13 + 1 + 3 - 1 = 16.
    std::string_view v = at->value;
    const int quote = v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    return at->valueColumn + quote + CharColumn(v.substr(quote), offset) - 1;
  }
  void AddAtItem(Severity s, const ScannedLine* at, int n, std::string message) {
    if (at)
      Add(s, at->line, ItemColumn(at, n), std::move(message));
    else
      Add(s, scriptHeader_->line, 1, std::move(message));
  }

  // ---- the text itself

  bool CheckText(std::string_view bytes) {
    // The byte order mark of UTF-16, in either byte order. On its own it is no fault: only text
    // that still holds NUL bytes after reading is refused below.
    const bool utf16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                             (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
    // Undecoded UTF-16 has a zero byte beside each ASCII letter, so the same search finds it and
    // binary files. The two differ only in the message. Returning false ends the whole check,
    // since key and section findings on such text would be noise.
    if (size_t nul = text_.find('\0'); nul != std::string::npos) {
      if (utf16) {
        Add(Severity::Error, 1, 1, "this file is UTF-16 text, which is not read as a form; save it as UTF-8");
        return false;
      }
      auto [line, column] = PlaceOf(text_, nul);
      Add(Severity::Error, line, column, "this is not a text file: it holds a NUL byte");
      return false;
    }
    if (utf16) return true;  // the reader decoded it
    // Line by line: a line that is not UTF-8 is read as Windows-1252, which leaves
    // five byte values undefined; control characters are no text in either.
    std::string_view raw = bytes;
    // The UTF-8 mark is no character of the first line; left in, it would shift the columns
    // reported there.
    if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
    int lineNo = 1;
    size_t i = 0;
    while (i <= raw.size()) {
      size_t end = raw.find_first_of("\r\n", i);
      std::string_view line = raw.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
      // The encoding is decided for each line, so one line in Windows-1252 does not change how the
      // bytes of the UTF-8 lines around it are judged.
      const bool utf8 = IsValidUtf8(line);
      for (size_t b = 0; b < line.size(); ++b) {
        const unsigned char c = static_cast<unsigned char>(line[b]);
        // Tab, vertical tab and form feed are allowed, and line ends cannot occur inside a line.
        // In valid UTF-8 the bytes of a longer character are all 0x80 or above, so this test never
        // hits the middle of one.
        const bool control = (c < 0x20 && c != '\t' && c != '\v' && c != '\f') || c == 0x7F;
        const bool undefined = !utf8 && (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D);
        if (control || undefined) {
          // In a UTF-8 line characters are counted, not bytes; in a Windows-1252 line each byte is
          // one character, so the offset plus 1 is the column.
          const int column = utf8 ? CharColumn(line, b) : static_cast<int>(b) + 1;
          char hex[8];
          std::snprintf(hex, sizeof hex, "0x%02X", c);
          Add(Severity::Error, lineNo, column,
              std::string(control ? "control character " : "byte ") + hex +
                  (control ? " is not text" : " is neither UTF-8 nor Windows-1252 text"));
          return true;  // one is enough to tell; the rest of the file is still checked
        }
      }
      if (end == std::string_view::npos) break;
      // CR LF is one line end and takes two bytes; a lone CR or a lone LF takes one. PlaceOf
      // counts lines the same way, and the two must agree.
      i = end + ((raw[end] == '\r' && end + 1 < raw.size() && raw[end + 1] == '\n') ? 2 : 1);
      ++lineNo;
    }
    return true;
  }

  static std::pair<int, int> PlaceOf(std::string_view text, size_t pos) {
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < pos; ++i) {
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
        ++line;
        lineStart = i + 1;
      }
    }
    return {line, CharColumn(text.substr(lineStart), pos - lineStart)};
  }

  // ---- sections and keys the reader passes over

  void CheckLayout() {
    // Names are compared in upper case, so [script] after [Script] counts as a repeat. The first
    // line met is the one kept, as the message says the first is the one read.
    std::map<std::string, const ScannedLine*> firstSection;
    // Kept apart by section index, so the same key name in two different sections is no repeat.
    std::map<int, std::map<std::string, const ScannedLine*>> firstKey;
    std::set<int> repeatedSections;
    for (size_t s = 0; s < scan_.sections().size(); ++s) {
      const ScannedLine& header = scan_.lines()[scan_.sections()[s]];
      auto [it, fresh] = firstSection.try_emplace(UpperAscii(header.name), &header);
      if (!fresh) {
        repeatedSections.insert(static_cast<int>(s));
        Add(Severity::Warning, header.line, header.nameColumn,
            "[" + header.name + "] is given again; only the first, on line " +
                std::to_string(it->second->line) + ", is read");
      }
    }
    for (const ScannedLine& l : scan_.lines()) {
      if (l.kind == ScannedLine::Kind::Stray) {
        Add(Severity::Warning, l.line, l.nameColumn,
            "this line is neither a key=value pair, a [section] nor a ; comment, and is ignored");
        continue;
      }
      if (l.kind != ScannedLine::Kind::Key) continue;
      // A negative index marks a key above the first section header.
      if (l.section < 0) {
        Add(Severity::Warning, l.line, l.nameColumn,
            l.name + " stands before any [section] and is never read");
        continue;
      }
      // The repeated section has already been reported as a whole; its keys would only add one
      // finding each for the same cause.
      if (repeatedSections.count(l.section)) continue;
      auto [it, fresh] = firstKey[l.section].try_emplace(UpperAscii(l.name), &l);
      if (!fresh)
        Add(Severity::Warning, l.line, l.nameColumn,
            l.name + " is given again; only the first, on line " + std::to_string(it->second->line) +
                ", is read");
    }
  }

  void NoScriptSection() {
    // The first header close enough to Script explains the failure, and the search stops there, so
    // a file with no [Script] gets exactly one finding from this step.
    for (int index : scan_.sections()) {
      const ScannedLine& header = scan_.lines()[index];
      if (NearestWord(header.name, {"Script"}) == "Script") {
        Add(Severity::Error, header.line, header.nameColumn,
            "[" + header.name + "] is not a section Quorvane reads; did you mean [Script]?");
        return;
      }
    }
    Add(Severity::Error, 1, 1, "there is no [Script] section, so this file holds no form");
  }

  // ---- the keys of the Script section

  void IndexScriptKeys() {
    std::vector<std::string> misspelt;
    for (const ScannedLine* l : scan_.KeysOf("Script")) {
      // Tried first because the names known below have no brackets; I2[de] would otherwise end up
      // among the unknown keys.
      if (std::optional<TranslatedKey> translated = SplitLanguage(l->name)) {
        IndexTranslation(l, *translated);
        continue;
      }
      const std::string upper = UpperAscii(l->name);
      auto known = [&](const std::vector<std::string>& keys) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const std::string& k) { return UpperAscii(k) == upper; });
      };
      if (known(kHeaderKeys) || known(kOptionalHeaderKeys)) continue;
      if (std::optional<PageKey> k = ParsePageKey(upper)) {
        // The program looks keys up by names built from the plain page number, so F03FIELD can
        // never match F3FIELD. Such a key stays out of pages_. A single 0 passes this test and is
        // reported by CheckPages as page 0.
        if (k->digits.size() > 1 && k->digits[0] == '0') {
          Add(Severity::Error, l,
              l->name + " is never read: page numbers are written without leading zeros (" +
                  PageKeyName(k->page, k->suffix) + ")");
          continue;
        }
        PageKeys& page = pages_[k->page];
        // Keeps the first line when a key is repeated, the one that is read; CheckLayout has
        // already reported the others.
        page.try_emplace(k->suffix, l);
        continue;
      }
      if (std::string near = SuggestKey(upper); !near.empty()) {
        Add(Severity::Error, l, l->name + " is not a known key; did you mean " + near + "?");
        // Remembered so that a misspelt header key gives one finding: without this, CheckHeader
        // would also report the intended key as missing.
        suggested_.insert(UpperAscii(near));
      } else {
        Add(Severity::Warning, l, l->name + " is not a key Quorvane reads");
      }
    }
  }

  // ---- keys in a language

  void IndexTranslation(const ScannedLine* l, const TranslatedKey& key) {
    if (!IsLanguageTag(key.tag)) {
      Add(Severity::Warning, l,
          l->name + " is never read: " + Quoted(key.tag) +
              " is not a language tag such as de, de-CH or pt-BR");
      return;
    }
    const std::string upper = UpperAscii(key.base);
    if (IsShownText(upper)) {
      // The tag is compared in upper case, so [de-ch] and [de-CH] are one language, while messages
      // show it as it was first written.
      auto [it, fresh] = languages_.try_emplace(UpperAscii(key.tag), Language{key.tag, {}});
      it->second.keys.insert(upper);
      if (!Key(key.base))
        Add(Severity::Warning, l,
            l->name + " has no plain " + key.base + ", which every other language and older copies read");
      // A FIELD value begins with the kind, and a translation repeats it before its title. The
      // kinds are compared without regard to case, and only when the plain key exists, since
      // otherwise there is nothing to compare with.
      if (upper.size() > 5 && upper.substr(upper.size() - 5) == "FIELD") {
        const std::string plainKind = UpperAscii(ListItem(Value(key.base), 1));
        const std::string kind = UpperAscii(ListItem(Value(l->name), 1));
        if (Key(key.base) && kind != plainKind)
          AddAtValue(Severity::Warning, l,
                     l->name + " names the kind " + Quoted(ListItem(Value(l->name), 1)) +
                         ", but the page is " + Quoted(ListItem(Value(key.base), 1)) +
                         "; only its title is read");
      }
      return;
    }
    // Reached only by keys that are not shown text. A name the program knows is reported as taking
    // no language; only an unknown one goes on to the spelling suggestions.
    const bool knownKey = std::any_of(kHeaderKeys.begin(), kHeaderKeys.end(),
                                      [&](const std::string& k) { return UpperAscii(k) == upper; }) ||
                          std::any_of(kOptionalHeaderKeys.begin(), kOptionalHeaderKeys.end(),
                                      [&](const std::string& k) { return UpperAscii(k) == upper; }) ||
                          ParsePageKey(upper).has_value();
    if (knownKey) {
      Add(Severity::Warning, l, l->name + " is never read: " + key.base + " is no text the form shows");
    } else if (std::string near = SuggestKey(upper); !near.empty()) {
      Add(Severity::Error, l, l->name + " is not a known key; did you mean " + near + "[" + key.tag + "]?");
    } else {
      Add(Severity::Warning, l, l->name + " is not a key Quorvane reads");
    }
  }

  // Whether a key is given in a language or in one it falls back to: a user of
  // de-CH sees what the form gives in de.
  bool Translated(const std::string& upperKey, std::string upperTag) const {
    // Shortens the tag from its end: for DE-CH it looks under DE-CH, then under DE, and gives up
    // when no dash is left. The tag is passed by value because it is cut down on the way.
    for (;;) {
      if (auto it = languages_.find(upperTag); it != languages_.end() && it->second.keys.count(upperKey))
        return true;
      const size_t dash = upperTag.rfind('-');
      if (dash == std::string::npos) return false;
      upperTag.erase(dash);
    }
  }

  // Each shown text that another key gives in a language, but not this one.
  void CheckTranslations() {
    for (const auto& [upperTag, language] : languages_) {
      // A regional tag whose language the form gives too: what neither gives is
      // named once, for the language.
      bool parentGiven = false;
      // Goes through each shorter form of the tag, so for DE-CH it asks whether the form also
      // gives DE. If it does, the regional language is left out here and a text that neither gives
      // is reported once, for DE.
      for (size_t dash = upperTag.find('-'); dash != std::string::npos; dash = upperTag.find('-', dash + 1))
        parentGiven = parentGiven || languages_.count(upperTag.substr(0, dash));
      if (parentGiven) continue;
      for (const ScannedLine* l : scan_.KeysOf("Script")) {
        if (SplitLanguage(l->name)) continue;
        const std::string upper = UpperAscii(l->name);
        // An empty value shows nothing and needs no translation.
        if (!IsShownText(upper) || Translated(upper, upperTag) || Value(l->name).empty()) continue;
        if (Key(l->name) != l) continue;  // a repeat, never read
        Add(Severity::Warning, l,
            l->name + " has no " + l->name + "[" + language.tag +
                "], which other keys have; it shows in its plain words");
      }
    }
  }

  std::string SuggestKey(const std::string& upper) const {
    std::vector<std::string> candidates = kHeaderKeys;
    candidates.insert(candidates.end(), kOptionalHeaderKeys.begin(), kOptionalHeaderKeys.end());
    std::string digits;
    // Takes the first run of digits in the name, so F12SWICH is compared with the keys of page 12
    // only. A name without digits is compared with the header keys alone.
    for (char c : upper)
      if (c >= '0' && c <= '9')
        digits += c;
      else if (!digits.empty())
        break;
    // A longer run of digits gets no page suggestions; only the header keys remain as candidates.
    if (!digits.empty() && digits.size() <= 5) {
      candidates.push_back("I" + digits);
      for (const std::string& s : kPageSuffixes) candidates.push_back("F" + digits + s);
    }
    return NearestWord(upper, candidates);
  }

  void CheckHeader() {
    for (const std::string& key : kHeaderKeys) {
      const bool picture = key == "PageBitmap" || key == "TitleBitmap";
      // Only the default form is refused without its pictures; any other form
      // starts on the built-in ones.
      const bool needed = !picture || source_.defaultForm;
      const Severity severity = needed ? Severity::Error : Severity::Warning;
      const std::string consequence =
          needed ? "the form cannot start without it" : "the form shows the built-in picture";
      const ScannedLine* at = Key(key);
      if (!at) {
        // A key that a misspelt one was taken for has already been reported where it was written.
        if (!suggested_.count(UpperAscii(key)))
          Add(severity, scriptHeader_->line, 1, key + " is missing; " + consequence);
        continue;
      }
      if (Value(key).empty()) {
        Add(severity, at, key + " is empty; " + consequence);
        continue;
      }
      if (picture) CheckPicture(at, Value(key));
    }
    if (const ScannedLine* part = Key("DataPart"); part && ToLower(Value("DataPart")) != "json")
      AddAtValue(
          Severity::Warning, part,
          "DataPart is " + Quoted(Value("DataPart")) + "; only json adds the entries as data to the mail");
    if (const ScannedLine* key = Key("EncryptKey"); key && !Value("EncryptKey").empty()) {
      // As the mail reads it: a file inside the form's folder, links followed.
      namespace fs = std::filesystem;
      std::error_code ec;
      // Both paths are resolved through links before they are compared, so a link inside the
      // folder that leads outside is judged by where it leads.
      const fs::path folder = fs::weakly_canonical(fs::absolute(fs::path(path_).parent_path(), ec), ec);
      const fs::path file = fs::weakly_canonical(folder / Value("EncryptKey"), ec);
      // A file in a subfolder gives a path such as keys/a, one outside gives a path beginning with
      // .., and paths without a common root give an empty one. The folder itself gives a single
      // dot and fails the regular file test.
      const fs::path inside = file.lexically_relative(folder);
      if (ec || inside.empty() || *inside.begin() == ".." || !fs::is_regular_file(file, ec))
        AddAtValue(Severity::Warning, key,
                   "EncryptKey names " + Value("EncryptKey") +
                       ", which is no file inside the form's folder; the form cannot be sent until it is");
    }
    if (const ScannedLine* id = Key("FormId"); id && Value("FormId").empty())
      Add(Severity::Warning, id,
          "FormId is empty; the form's data files will not say which form they are from");
    if (const ScannedLine* review = Key("Review")) {
      const std::string value = Value("Review");
      if (UpperAscii(value) != "YES" && UpperAscii(value) != "NO")
        AddAtValue(Severity::Warning, review,
                   "Review is " + Quoted(value) + "; only Yes shows the review page before the form is sent");
    }
    const ScannedLine* total = Key("TotalPages");
    const std::string value = Value("TotalPages");
    // The loop over kHeaderKeys has reported this already. pageCount_ stays 0, as it does for each
    // rejected value below, and Run then falls back on the pages that are written.
    if (!total || value.empty()) return;
    if (std::optional<int16_t> count = WholeInt16(value)) {
      if (*count <= 0) {
        AddAtValue(Severity::Error, total, "TotalPages must be at least 1, not " + value);
        return;
      }
      // The number written and the 16-bit count taken from it can differ; the count is what the
      // rest of the check uses.
      if (LeadingNumber(value) != *count)
        AddAtValue(Severity::Warning, total, "TotalPages " + value + " is read as " + std::to_string(*count));
      pageCount_ = *count;
      return;
    }
    AddAtValue(Severity::Error, total, "TotalPages must be a whole number, not " + Quoted(value));
  }

  // A picture the program cannot show is passed over without a word, so each
  // problem here is a warning: the form starts all the same.
  void CheckPicture(const ScannedLine* at, const std::string& picture) {
    const std::string path = ResolvePicturePathFor(path_, picture, source_.pictureFallback);
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(path, ec);
    if (!std::filesystem::exists(path, ec)) {
      AddAtValue(Severity::Warning, at, "picture " + picture + " cannot be found (" + abs.string() + ")");
      return;
    }
    std::string bytes;
    FileResult read;
    // The folder test comes first, and for a folder the read is skipped, so the result keeps its
    // initial state. The message relies on that: ok here means a folder, anything else is a failed
    // read with its reason.
    if (std::filesystem::is_directory(path, ec) || !(read = ReadWholeFile(path, bytes))) {
      AddAtValue(Severity::Warning, at,
                 "picture " + picture + " cannot be read: " + (read.ok ? "it is a folder" : read.error));
      return;
    }
    // Comparing from position 0 is valid for an empty or very short file too; it simply does not
    // match.
    auto starts = [&](std::string_view magic) { return bytes.compare(0, magic.size(), magic) == 0; };
    if (!starts("\x89PNG\r\n\x1A\n") && !starts("BM") && !starts("\xFF\xD8\xFF") && !starts("GIF87a") &&
        !starts("GIF89a"))
      AddAtValue(Severity::Warning, at, "picture " + picture + " is not a PNG, BMP, JPEG or GIF picture");
  }

  // ---- the pages

  using PageKeys = std::map<std::string, const ScannedLine*>;  // suffix ("" for I<n>) -> line

  // Null when the page has no keys or lacks this one. Keys with leading zeros are not in the index
  // and so are not found here.
  const ScannedLine* PageLine(long page, std::string_view suffix) const {
    auto p = pages_.find(page);
    if (p == pages_.end()) return nullptr;
    auto k = p->second.find(std::string(suffix));
    return k == p->second.end() ? nullptr : k->second;
  }
  std::string PageValue(long page, std::string_view suffix) const { return Value(PageKeyName(page, suffix)); }

  void CheckPages() {
    const ScannedLine* total = Key("TotalPages");
    for (const auto& [page, keys] : pages_) {
      // Page 0 is reported in either case. Pages above the count are reported only when TotalPages
      // gave it; a provisional count is capped at kMaxPages and says nothing about what the form
      // meant.
      if (page >= 1 && (page <= pageCount_ || !countKnown_)) continue;
      for (const auto& [suffix, at] : keys) {
        if (page == 0)
          Add(Severity::Error, at, at->name + " is for page 0, which does not exist; pages count from 1");
        else
          Add(Severity::Error, at,
              at->name + " is for page " + std::to_string(page) + ", but TotalPages is " +
                  std::to_string(pageCount_) + "; it is never read");
      }
    }
    // The first page of the current run without an instruction, 0 when there is none. With I1, I2
    // and I5 of five pages, page 3 opens the run and page 5 closes it with reportMissing(4), which
    // makes one warning for pages 3 to 4.
    long missingFrom = 0;
    auto reportMissing = [&](long upTo) {
      if (!missingFrom) return;
      const ScannedLine* at = PageLine(missingFrom, "FIELD");
      if (!at) at = total;
      if (upTo == missingFrom)
        Add(Severity::Warning, at,
            "page " + std::to_string(missingFrom) + " has no instruction I" + std::to_string(missingFrom));
      else
        Add(Severity::Warning, at,
            "pages " + std::to_string(missingFrom) + " to " + std::to_string(upTo) +
                " have no instruction (I" + std::to_string(missingFrom) + " to I" + std::to_string(upTo) +
                ")");
      missingFrom = 0;
    };
    for (long page = 1; page <= pageCount_; ++page) {
      if (!PageLine(page, "")) {
        if (!missingFrom) missingFrom = page;
      } else {
        reportMissing(page - 1);
      }
    }
    // Closes a run that reaches the last page, which no later instruction would end.
    reportMissing(pageCount_);

    // What the pages before the one checked record, gathered on the way, so that
    // every skip list is checked against them without walking back.
    RecordedBefore before;
    // The map is ordered by page number, so pages are visited in ascending order and before holds
    // only earlier pages. Pages without keys are not visited and have nothing to check.
    for (const auto& [page, keys] : pages_) {
      if (page < 1 || page > pageCount_) continue;
      CheckFields(page);
      CheckRecording(page);
      // Comes before the page's own choices are added below, because a skip list can only depend
      // on pages already passed.
      CheckSkip(page, before);
      if (keys.count("SMARTRADIO")) {
        const std::set<int> options = RecordedOptions(page);
        before.recorder = before.recorder || !options.empty();
        before.options.insert(options.begin(), options.end());
      }
    }
  }

  struct RecordedBefore {
    bool recorder = false;  // some page before records a choice
    std::set<int> options;  // the options those pages offer
  };

  void CheckFields(long page) {
    const std::string pageName = "page " + std::to_string(page);
    const ScannedLine* fieldLine = PageLine(page, "FIELD");
    const ScannedLine* switchLine = PageLine(page, "SWITCH");
    const ScannedLine* labelLine = PageLine(page, "LABELS");
    if (!fieldLine) {
      // SKIP and SMARTRADIO are left out: CheckSkip does not depend on the page having fields, and
      // CheckRecording has its own message for a page without option buttons.
      std::vector<std::string> read = {"SWITCH",   "LABELS",    "LIST1",    "LIST2",
                                       "REQUIRED", "LISTFILE1", "LISTFILE2"};
      read.insert(read.end(), kFieldKeys.begin(), kFieldKeys.end());
      for (const std::string& suffix : read)
        if (const ScannedLine* at = PageLine(page, suffix))
          Add(Severity::Warning, at,
              at->name + " is never read: " + pageName + " has no F" + std::to_string(page) + "FIELD");
      return;
    }
    const std::string fieldValue = PageValue(page, "FIELD");
    const std::string kind = ToUpper(ListItem(fieldValue, 1));
    if (fieldValue.empty()) {
      Add(Severity::Error, fieldLine, fieldLine->name + " is empty; " + pageName + " shows no fields");
      return;
    }
    if (!pages::FrameOfKind(kind)) {
      const std::string written = ListItem(fieldValue, 1);
      std::string near = NearestWord(written, kKinds);
      AddAtValue(Severity::Error, fieldLine,
                 Quoted(written) + " is not a field kind; " +
                     (near.empty() ? "the kinds are EDITS, SCROLL, RADIOS, CHECKS, LISTS and EDITLISTS"
                                   : "did you mean " + near + "?"));
      return;
    }
    // A LISTS page with 3 in its SWITCH is an error, since its fields are only 1 and 2. The range
    // text is what the messages show for this limit.
    const int maxField = kind == "SCROLL" ? 1 : (kind == "LISTS" || kind == "EDITLISTS") ? 2 : 6;
    const std::string range = maxField == 1 ? "only 1" : maxField == 2 ? "1 or 2" : "1 to 6";
    const std::string switchName = switchLine ? switchLine->name : PageKeyName(page, "SWITCH");
    const std::string labelName = labelLine ? labelLine->name : PageKeyName(page, "LABELS");
    const std::string switchValue = PageValue(page, "SWITCH");
    const std::string labelValue = PageValue(page, "LABELS");

    // The items as written and the slots as the page engine collects them are held side by side.
    // The written items give positions and what was lost, the slots tell what is really shown, and
    // the findings below come from the differences.
    const std::vector<std::string> switchItems = RawItems(switchValue);
    const std::vector<std::string> labelItems = RawItems(labelValue);
    const ListShape switchShape = ShapeOf(switchItems, kMaxSwitchItems);
    const ListShape labelShape = ShapeOf(labelItems, kMaxSwitchItems);
    const pages::FieldSlots slots = pages::CollectFieldSlots(switchValue, labelValue);

    // In 1,2,2,3 the repeat ends the list and field 3 is lost, which is an error. In 1,2,2 nothing
    // but the second 2 is lost, so that is only a warning.
    if (switchShape.repeatAt) {
      const bool more = switchShape.written > switchShape.repeatAt;
      AddAtItem(
          more ? Severity::Error : Severity::Warning, switchLine, switchShape.repeatAt,
          switchName + " names " + switchItems[switchShape.repeatAt - 1] + " twice in a row" +
              (more ? ", which ends the list: what follows is never read" : "; the second is not read"));
    }
    if (switchShape.written > kMaxSwitchItems && !switchShape.repeatAt)
      AddAtItem(Severity::Warning, switchLine, kMaxSwitchItems + 1,
                switchName + " has more than six items; the seventh and later are never read");

    int shown = 0;
    // The valid field numbers, each once. Later checks use this set to decide which labels, rules
    // and lists belong to a field on the page.
    std::set<int> named;
    for (int i = 1; i <= 6; ++i) {
      const std::string& item = slots.switches[i];
      if (item.empty()) continue;
      // 0 means the item is no control number, so text and numbers beyond the kind's limit get the
      // same message.
      const int k = pages::ControlNumber(item);
      if (k == 0 || k > maxField) {
        AddAtItem(Severity::Error, switchLine, i,
                  Quoted(item) + " in " + switchName + " is not a field of " + kind + " (" + range + ")");
        continue;
      }
      if (!named.insert(k).second) {
        AddAtItem(Severity::Error, switchLine, i,
                  switchName + " names field " + item + " twice; the later label wins");
        continue;
      }
      ++shown;
      const ScannedLine* ownLine = PageLine(page, "LABEL" + item);
      const std::string own = PageValue(page, "LABEL" + item);
      // The field's own LABEL<k> goes before its place in the LABELS list, which is used only when
      // the own label is empty or missing.
      const std::string& label = own.empty() ? slots.labels[i] : own;
      if (label.empty() && kind != "SCROLL")
        Add(Severity::Warning, labelLine ? labelLine : switchLine,
            "field " + item + " in " + switchName + " has no label in " + labelName);
      // Lists may be marked with an asterisk too, but only where REQUIRED is Yes; there the
      // warning below would be wrong.
      const bool listRequired =
          (kind == "LISTS" || kind == "EDITLISTS") && ToUpper(PageValue(page, "REQUIRED")) == "YES";
      if (!label.empty() && label[0] == '*' && kind != "EDITS" && kind != "SCROLL" && !listRequired) {
        const std::string warning =
            label + ": only EDITS and SCROLL fields can be required; the asterisk is shown as written";
        if (own.empty())
          AddAtItem(Severity::Warning, labelLine, i, warning);
        else
          AddAtValue(Severity::Warning, ownLine, warning);
      }
    }
    // The label list ends the collection too: fields after its end are not shown.
    int collected = 0;
    for (int i = 1; i <= 6; ++i)
      if (!slots.switches[i].empty()) collected = i;
    for (int i = collected + 1; i <= switchShape.read; ++i)
      AddAtItem(Severity::Error, switchLine, i,
                "field " + switchItems[i - 1] + " in " + switchName + " is not shown: " + labelName +
                    " ends before its label");
    // Reported only when the repeat falls among the fields that are read and more labels follow
    // it; at the end of the list no later label is lost.
    if (labelShape.repeatAt && labelShape.repeatAt <= switchShape.read &&
        labelShape.written > labelShape.repeatAt)
      AddAtItem(Severity::Warning, labelLine, labelShape.repeatAt,
                labelName + " names " + labelItems[labelShape.repeatAt - 1] +
                    " twice in a row, which ends the list");
    // Labels beyond the last switch item that is read: SWITCH 1 with the labels a and b reports b.
    for (int i = switchShape.read + 1; i <= std::min(labelShape.read, kMaxSwitchItems); ++i)
      AddAtItem(Severity::Warning, labelLine, i,
                "label " + Quoted(labelItems[i - 1]) + " in " + labelName + " belongs to no field");

    for (const std::string& suffix : kFieldKeys) {
      const ScannedLine* at = PageLine(page, suffix);
      if (!at) continue;
      // TYPE, MIN, MAX, PATTERN and MESSAGE, found by excluding the other four stems. A stem added
      // to kFieldKeys counts as a rule unless it is excluded here as well. The chain below gives
      // at most one finding for a key, so the reasons that concern the kind of page come before
      // the question whether the field is shown.
      const bool ruleKey = suffix.rfind("LABEL", 0) != 0 && suffix.rfind("DEFAULT", 0) != 0 &&
                           suffix.rfind("HINT", 0) != 0 && suffix.rfind("NAME", 0) != 0;
      if (ruleKey && kind != "EDITS")
        Add(Severity::Warning, at,
            at->name +
                " is never read: only the text fields of EDITS pages take a type, a range, a pattern " +
                "or a message, and " + pageName + " shows " + kind);
      else if (suffix.rfind("NAME", 0) == 0 && kind == "RADIOS")
        Add(Severity::Warning, at,
            at->name + " is never read: the data part names an option page's answer after its section");
      else if (suffix.rfind("NAME", 0) == 0 && AsciiIdentifier(PageValue(page, suffix)).empty())
        AddAtValue(Severity::Warning, at,
                   at->name +
                       " holds no letter or digit to name the field by; the data part names it by its "
                       "label");
      else if (suffix.rfind("HINT", 0) == 0 && (kind == "RADIOS" || kind == "CHECKS"))
        Add(Severity::Warning, at,
            at->name + " is never shown: only text fields, lists and the multi-line field take a hint, and " +
                pageName + " shows " + kind);
      else if (suffix.rfind("DEFAULT", 0) == 0 && (kind == "RADIOS" || kind == "CHECKS"))
        Add(Severity::Warning, at,
            at->name + " is never read: only text fields and lists take a starting value, and " + pageName +
                " shows " + kind);
      else if (!named.count(suffix.back() - '0'))
        Add(Severity::Warning, at,
            at->name + " is never shown: " + switchName + " does not show field " + suffix.back() + " of " +
                pageName);
    }
    CheckRequired(page, kind, slots);
    // Only fields the page shows; the rule keys of any other field have been reported above.
    if (kind == "EDITS")
      for (int k : named) CheckRule(page, std::to_string(k));
    // No valid field was left. An empty or missing SWITCH and one that names only invalid fields
    // get different messages, while an option page is reported by what the user would run into.
    if (shown == 0) {
      if (kind == "RADIOS")
        Add(Severity::Error, switchLine ? switchLine : fieldLine,
            pageName +
                " has no option button to choose, so Next always stops with \"You must choose an option.\"");
      else if (!switchLine || switchValue.empty())
        Add(Severity::Error, switchLine ? switchLine : fieldLine,
            pageName + " shows no field: " + switchName + (switchLine ? " is empty" : " is missing"));
      else
        Add(Severity::Error, switchLine,
            pageName + " shows no field: " + switchName + " names none of " + range);
    }
    CheckLists(page, kind, named);
  }

  // What field k of an EDITS page asks of its value: a type the program knows,
  // bounds it can read and that leave room for a value, a pattern it can use, and
  // a starting value that keeps them.
  void CheckRule(long page, const std::string& k) {
    const ScannedLine* typeAt = PageLine(page, "TYPE" + k);
    const std::string typeName = PageValue(page, "TYPE" + k);
    FieldRule rule;
    if (typeAt) {
      if (std::optional<FieldRule::Type> type = FieldTypeNamed(typeName)) {
        rule.type = *type;
      } else {
        std::vector<std::string> names(std::begin(kFieldTypeNames), std::end(kFieldTypeNames));
        const std::string near = NearestWord(ToLower(typeName), names);
        AddAtValue(Severity::Error, typeAt,
                   Quoted(typeName) + " is not a field type; " +
                       (near.empty() ? "the types are text, number, integer, date, email, phone and pattern"
                                     : "did you mean " + near + "?"));
        // Without a known type neither the bounds nor the starting value can be judged, so the
        // other rule keys are left alone.
        return;
      }
    }
    rule.min = PageValue(page, "MIN" + k);
    rule.max = PageValue(page, "MAX" + k);
    rule.pattern = PageValue(page, "PATTERN" + k);
    const bool date = rule.type == FieldRule::Type::Date;
    const bool number = rule.type == FieldRule::Type::Number || rule.type == FieldRule::Type::Integer;
    const std::string today = "2000-01-01";  // bounds relative to today only need to be readable
    // Turned off by a bound that cannot be read or that the type does not use. Both the comparison
    // of the bounds and the test of the starting value are then skipped, as they would work with a
    // bad bound.
    bool boundsRead = true;
    for (const char* bound : {"MIN", "MAX"}) {
      const ScannedLine* at = PageLine(page, bound + k);
      if (!at) continue;
      const std::string value = PageValue(page, bound + k);
      if (!date && !number) {
        Add(Severity::Warning, at,
            at->name + " is never read: only number, integer and date fields have a range");
        boundsRead = false;
      } else if (date ? !DateBound(value, today) : !NumberBound(value)) {
        AddAtValue(Severity::Error, at,
                   Quoted(value) + " is not a " +
                       (date ? "date (YYYY-MM-DD, today, today+N or today-N)" : "number such as 12.5"));
        boundsRead = false;
      }
    }
    // Here a bound that is not empty has been read successfully, which is what allows the optional
    // results below to be dereferenced without another test.
    if (boundsRead && !rule.min.empty() && !rule.max.empty()) {
      const bool crossed = date ? *DateBound(rule.min, today) > *DateBound(rule.max, today)
                                : number && *NumberBound(rule.min) > *NumberBound(rule.max);
      // Two fixed dates or two relative ones compare the same on any day, a mixed pair does not. A
      // minimum of 2020-01-01 with a maximum of today looks crossed against the fixed date
      // 2000-01-01 though it is not in later years, so mixed pairs are passed over.
      if (crossed &&
          (!date || (ToLower(rule.min).rfind("today", 0) != 0) == (ToLower(rule.max).rfind("today", 0) != 0)))
        Add(Severity::Error, PageLine(page, "MIN" + k),
            PageKeyName(page, "MIN" + k) + " is above " + PageKeyName(page, "MAX" + k) +
                ": no value can be entered");
    }
    if (const ScannedLine* at = PageLine(page, "PATTERN" + k)) {
      // A fault that knows its place is shown at that character of the pattern, any other at the
      // start of the value. The return keeps the starting value from being tested against a
      // pattern that cannot be used.
      if (std::optional<PatternFault> fault = FindPatternFault(rule.pattern)) {
        Add(Severity::Error, at->line, fault->at ? PatternColumn(at, *fault->at) : at->valueColumn,
            at->name + " is not a regular expression: " + fault->why);
        return;
      }
    } else if (rule.type == FieldRule::Type::Pattern && typeAt) {
      Add(Severity::Warning, typeAt,
          typeAt->name + " is pattern, but " + PageKeyName(page, "PATTERN" + k) +
              " is missing: any value is taken");
    }
    const std::string start = PageValue(page, "DEFAULT" + k);
    if (const ScannedLine* at = PageLine(page, "DEFAULT" + k);
        at && boundsRead && start.find('{') == std::string::npos) {
      RuleContext context;
      context.today = today;
      // With a bound relative to today the result would depend on the fixed date used here, not on
      // the day the form is filled in, so such a date field's starting value is not tested.
      if (!date || (ToLower(rule.min).rfind("today", 0) != 0 && ToLower(rule.max).rfind("today", 0) != 0))
        if (std::optional<std::string> broken = RuleProblem(rule, start, context))
          AddAtValue(Severity::Warning, at, at->name + " breaks its own field's rule: " + *broken);
    }
  }

  void CheckRequired(long page, const std::string& kind, const pages::FieldSlots& slots) {
    const ScannedLine* at = PageLine(page, "REQUIRED");
    if (!at) return;
    const std::string value = PageValue(page, "REQUIRED");
    // Any value other than Yes or No is reported, an empty one included, and like No it asks for
    // nothing.
    if (ToUpper(value) != "YES") {
      if (ToUpper(value) != "NO")
        AddAtValue(Severity::Warning, at,
                   at->name + " is " + Quoted(value) + "; only Yes asks for an answer");
      return;
    }
    if (kind == "EDITS" || kind == "SCROLL") {
      Add(Severity::Warning, at,
          at->name + " is never read on " + kind +
              " pages: a label beginning with * makes a text field required");
    } else if (kind == "LISTS" || kind == "EDITLISTS") {
      bool starred = false;
      for (int i = 1; i <= 2 * 3; ++i) {
        const std::string& item = slots.switches[i];
        // Items that are not list 1 or 2 have been reported by CheckFields and cannot carry the
        // mark.
        const int k = pages::ControlNumber(item);
        if (k < 1 || k > 2) continue;
        const std::string own = PageValue(page, "LABEL" + item);
        const std::string& label = own.empty() ? slots.labels[i] : own;
        starred = starred || (!label.empty() && label[0] == '*');
      }
      if (!starred)
        Add(Severity::Warning, at,
            at->name + " asks for nothing: no list label begins with *, which marks a list required");
    }
  }

  // Whether the list file gives choices; says why not, and which lines repeat one.
  bool CheckListFile(const ScannedLine* at, const std::string& name, const std::string& listKey) {
    // Resolved by the same rule as the pictures: from the form's path, with the source's fallback
    // folder.
    const std::string path = ResolvePicturePathFor(path_, name, source_.pictureFallback);
    const ListFile list = ReadListFile(path);
    // False sends CheckLists on to LIST<k>, which then has to hold choices of its own.
    if (list.problem) {
      std::error_code ec;
      AddAtValue(Severity::Warning, at,
                 "list file " + name + " cannot be used (" + std::filesystem::absolute(path, ec).string() +
                     "): " + *list.problem + "; the list shows " + listKey + " instead");
      return false;
    }
    std::map<std::string, int> first;
    // The first line with a text stays in the map, so each later repeat refers back to it. The
    // finding stands at the key in the form, and the message names the line inside the list file.
    // Repeats do not make the file unusable, so the result is still true.
    for (const ListFile::Choice& c : list.choices)
      if (auto [it, added] = first.try_emplace(c.text, c.line); !added)
        AddAtValue(Severity::Warning, at,
                   name + ":" + std::to_string(c.line) + ": " + Quoted(c.text) + " is already on line " +
                       std::to_string(it->second));
    return true;
  }

  void CheckLists(long page, const std::string& kind, const std::set<int>& named) {
    const bool listPage = kind == "LISTS" || kind == "EDITLISTS";
    for (int k = 1; k <= 2; ++k) {
      const std::string suffix = "LIST" + std::to_string(k);
      const ScannedLine* at = PageLine(page, suffix);
      const std::string keyName = at ? at->name : PageKeyName(page, suffix);
      const ScannedLine* fileAt = PageLine(page, "LISTFILE" + std::to_string(k));
      // Cleared after the warning so that the file is not opened further down for a list the page
      // does not show.
      if (fileAt && (!listPage || !named.count(k))) {
        Add(Severity::Warning, fileAt,
            fileAt->name + " is never read: page " + std::to_string(page) + " shows no list " +
                std::to_string(k));
        fileAt = nullptr;
      }
      if (!listPage) {
        if (at)
          Add(Severity::Warning, at,
              keyName + " is never read: page " + std::to_string(page) + " is not a LISTS or EDITLISTS page");
        continue;
      }
      if (!named.count(k)) {
        if (at)
          Add(Severity::Warning, at,
              keyName + " is never shown: F" + std::to_string(page) + "SWITCH does not name field " +
                  std::to_string(k));
        continue;
      }
      // A usable list file gives the choices; LIST<k> is then only what older copies show.
      if (fileAt && CheckListFile(fileAt, PageValue(page, "LISTFILE" + std::to_string(k)), keyName)) continue;
      const std::vector<std::string> items = RawItems(PageValue(page, suffix));
      if (items.empty()) {
        // When LIST<k> is missing there is no line to point at, so the finding goes to the page's
        // FIELD line.
        Add(Severity::Warning, at ? at : PageLine(page, "FIELD"),
            "list " + std::to_string(k) + " of page " + std::to_string(page) + " has no choices: " + keyName +
                (at ? " is empty" : " is missing"));
        continue;
      }
      // With a, b, b, c the choice c is lost and a warning is given; with a, b, b only the repeat
      // itself drops out, and that passes without a finding.
      const ListShape shape = ShapeOf(items, kMaxListItems);
      if (shape.repeatAt && shape.written > shape.repeatAt)
        AddAtItem(Severity::Warning, at, shape.repeatAt,
                  keyName + " names " + items[shape.repeatAt - 1] +
                      " twice in a row, which ends the list: what follows is never shown");
      else if (shape.written > kMaxListItems && !shape.repeatAt)
        AddAtItem(
            Severity::Warning, at, kMaxListItems + 1,
            keyName + " has " + std::to_string(shape.written) + " choices; only the first 20 are shown");
    }
  }

  // Option numbers a recording page lets the user choose.
  std::set<int> RecordedOptions(long page) const {
    std::set<int> options;
    // A page counts as recording only when SMARTRADIO is RECORD and its kind is RADIOS; otherwise
    // the set is empty, and CheckPages does not take it for a recorder.
    if (ToUpper(PageValue(page, "SMARTRADIO")) != "RECORD") return options;
    if (ToUpper(ListItem(PageValue(page, "FIELD"), 1)) != "RADIOS") return options;
    // Goes through the page engine's slots rather than the written SWITCH items, so an option that
    // is cut off with its label is not counted as one the user can choose.
    const pages::FieldSlots slots =
        pages::CollectFieldSlots(PageValue(page, "SWITCH"), PageValue(page, "LABELS"));
    for (int i = 1; i <= 6; ++i)
      if (int k = pages::ControlNumber(slots.switches[i])) options.insert(k);
    return options;
  }

  void CheckRecording(long page) {
    const ScannedLine* at = PageLine(page, "SMARTRADIO");
    if (!at) return;
    const std::string value = PageValue(page, "SMARTRADIO");
    if (ToUpper(value) != "RECORD") {
      AddAtValue(Severity::Warning, at,
                 at->name + " is " + Quoted(value) + "; only RECORD turns recording on");
      return;
    }
    if (ToUpper(ListItem(PageValue(page, "FIELD"), 1)) != "RADIOS")
      Add(Severity::Warning, at,
          "page " + std::to_string(page) + " has no option buttons, so " + at->name + " records nothing");
  }

  void CheckSkip(long page, const RecordedBefore& before) {
    const ScannedLine* at = PageLine(page, "SKIP");
    if (!at) return;
    const std::string name = at->name;
    if (page == 1) {
      Add(Severity::Warning, at, "page 1 is always shown; " + name + " is never applied");
      return;
    }
    // Applied only to a count given by TotalPages; the highest page with a key need not be the
    // last page of the form.
    if (page == pageCount_ && countKnown_) {
      Add(Severity::Warning, at, "the last page is always shown; " + name + " is never applied");
      return;
    }
    const std::set<int>& offered = before.options;
    // One finding for the whole list; checking the items one by one would repeat the same cause up
    // to six times.
    if (!before.recorder) {
      Add(Severity::Warning, at,
          name + " never applies: no page before page " + std::to_string(page) + " records a choice");
      return;
    }
    const std::vector<std::string> items = RawItems(PageValue(page, "SKIP"));
    // Stops after six items, as later ones are never read; they get a single warning after the
    // loop. Empty items are passed over but keep their position, so the columns of the following
    // ones stay right.
    for (int i = 1; i <= static_cast<int>(items.size()) && i <= kMaxSwitchItems; ++i) {
      const std::string& item = items[i - 1];
      if (item.empty()) continue;
      const int number = LeadingInt16(item);
      if (number < 1 || number > 6)
        AddAtItem(Severity::Warning, at, i,
                  Quoted(item) + " in " + name + " is not an option number (1 to 6); it never matches");
      else if (!offered.count(number))
        AddAtItem(
            Severity::Warning, at, i,
            "no page before page " + std::to_string(page) + " records option " + std::to_string(number));
    }
    if (items.size() > static_cast<size_t>(kMaxSwitchItems))
      AddAtItem(Severity::Warning, at, kMaxSwitchItems + 1,
                name + " has more than six items; the seventh and later are never read");
  }

  std::string path_;
  FormSource source_;
  std::string text_;
  ScriptScan scan_;
  ProfileSnapshot script_;
  // Null until Run has found the section. The Add helpers dereference it for missing keys, so no
  // check that uses them may run earlier.
  const ScannedLine* scriptHeader_ = nullptr;
  // By page number, the first line of each key, with page 0 and pages past the end included so
  // that CheckPages can report them.
  std::map<long, PageKeys> pages_;
  std::set<std::string> suggested_;  // header keys a misspelt key stands for
  // The languages the form's keys are given in, by tag in upper case: the tag as
  // first written and the keys (upper case, without the tag) given in it.
  struct Language {
    std::string tag;
    std::set<std::string> keys;
  };
  std::map<std::string, Language> languages_;
  // Stays 0 until TotalPages gives a usable count or Run sets a provisional one; at 0 the pages
  // are not checked.
  long pageCount_ = 0;
  bool countKnown_ = true;  // TotalPages gave the count
  std::vector<Finding> findings_;
};

}  // namespace

// The default form is recognised by its file name alone, without regard to case or folder. This
// decides whether missing pictures are errors. The picture fallback is left unset, and RunCheck
// fills it in when it knows the program folder.
FormSource SourceOfFile(const std::string& path) {
  FormSource source;
  source.defaultForm =
      UpperAscii(std::filesystem::path(path).filename().string()) == UpperAscii(kSettingsFile);
  return source;
}

std::vector<Finding> CheckFormScript(const std::string& path, const FormSource& source) {
  return Checker(path, source).Run();
}

std::vector<Finding> CheckFormScript(const std::string& path) {
  return CheckFormScript(path, SourceOfFile(path));
}

bool HasErrors(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& f) { return f.severity == Severity::Error; });
}

std::string FormatFinding(std::string_view shownPath, const Finding& f) {
  std::string out(shownPath);
  if (f.line > 0) out += ":" + std::to_string(f.line) + ":" + std::to_string(f.column);
  out += f.severity == Severity::Error ? ": error: " : ": warning: ";
  return out + f.message;
}

// Shorter than FormatFinding: the file name without its folder, and no column. The findings of
// CheckFormScript are in file order, so the first error is the topmost one. The result is empty
// when there are only warnings.
std::string FirstErrorLine(const std::string& path, const std::vector<Finding>& findings) {
  for (const Finding& f : findings) {
    if (f.severity != Severity::Error) continue;
    std::string out = std::filesystem::path(path).filename().string();
    if (f.line > 0) out += ":" + std::to_string(f.line);
    return out + ": " + f.message;
  }
  return {};
}

namespace {

// Equal names match without touching the disk, so a file that does not exist still equals itself.
// Otherwise the file system decides, and an error there counts as not the same.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(a, b, ec);
}

// For a settings file of an installed program, which file the default form is read
// from and why; nothing for any other file. `formElsewhere`: the file is not the
// one read, and holds no form of its own to check.
std::optional<std::string> DefaultFormNote(const ProgramFolders& folders, const std::string& programFolder,
                                           const std::string& file, bool& formElsewhere) {
  // Set before the first return, so the caller has a definite answer on each path.
  formElsewhere = false;
  if (folders.portable) return std::nullopt;
  const std::vector<SettingsFile> layers = SettingsFiles(folders, programFolder);
  if (std::none_of(layers.begin(), layers.end(),
                   [&](const SettingsFile& f) { return SameFile(f.path, file); }))
    return std::nullopt;
  const DefaultForm form = ChooseDefaultForm(folders, programFolder);
  if (SameFile(form.file, file)) return "the default form is read from this file: " + form.reason;
  // True only when the file has no form edition of its own. A settings file that does hold a form
  // is still checked, even though the default form comes from another file.
  formElsewhere = FormEdition(ProfileFileText(file)).empty();
  return "the default form is not read from this file but from " + form.file + ": " + form.reason;
}

}  // namespace

int RunCheck(const std::vector<std::string>& files, std::ostream& out, const std::string& programFolder) {
  // Without a program folder the default ProgramFolders is passed and no folders are chosen; the
  // loop below then gives neither notes nor a picture fallback.
  return RunCheck(files, out, programFolder,
                  programFolder.empty() ? ProgramFolders{} : ChooseProgramFolders(programFolder));
}

int RunCheck(const std::vector<std::string>& files, std::ostream& out, const std::string& programFolder,
             const ProgramFolders& folders) {
  bool errors = false;
  for (const std::string& file : files) {
    if (!programFolder.empty()) {
      bool formElsewhere = false;
      if (std::optional<std::string> note = DefaultFormNote(folders, programFolder, file, formElsewhere))
        out << file << ": note: " << *note << '\n';
      // A settings file of the user's or the administrator's values alone is no form.
      if (formElsewhere) continue;
    }
    FormSource source = SourceOfFile(file);
    if (!programFolder.empty()) source.pictureFallback = PictureFallbackFolder(folders, programFolder, file);
    const std::vector<Finding> findings = CheckFormScript(file, source);
    for (const Finding& f : findings) out << FormatFinding(file, f) << '\n';
    // Errors add up over all files, so a later clean form does not hide an earlier failure.
    // Warnings alone leave the exit value at 0.
    errors = errors || HasErrors(findings);
  }
  out.flush();
  return errors ? 1 : 0;
}

}  // namespace qv::check
