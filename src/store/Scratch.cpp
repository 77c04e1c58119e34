/*
 * Reads and writes the scratch store through the profile functions, adding an escaped form for
 * values that a profile line cannot carry and a list of edits kept in the session while the file
 * cannot take them. On the way in a value is trimmed and then escaped; on the way out it is
 * decoded, cut to the read limit and trimmed, which is the work of Finish. Loading looks at
 * unstoredEdits first: with none the file is read directly, otherwise the edits are applied to its
 * text in memory. A batch write that succeeds clears the list.
 */
#include "store/Scratch.h"

#include "model/FormSession.h"
#include "model/RunSetup.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "store/Session.h"

namespace qv {
namespace {

constexpr std::string_view kEscapeMarker = ScratchSection::kEscapeMarker;

bool NeedsEscape(std::string_view v) {
  if (v.empty()) return false;
  // A line break would end the profile line early and leave the rest of the value as lines of
  // their own.
  if (v.find_first_of("\r\n") != std::string_view::npos) return true;
  // A plain text that happens to begin with the marker must be escaped too, or reading would strip
  // it: `@qv:a` is stored as `@qv:@qv:a` and comes back as `@qv:a`.
  if (v.substr(0, kEscapeMarker.size()) == kEscapeMarker) return true;
  // The profile rules would drop edge tabs and vertical tabs, and a matching pair of quotes.
  if (v.front() == '\t' || v.back() == '\t' || v.front() == '\v' || v.back() == '\v') return true;
  // At least two characters, so that a lone quote, which is both front and back, is not taken for
  // a pair.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return true;
  return false;
}

}  // namespace

std::string ScratchPath(FormFiles files) {
  return StoreSlotFile(files.run, files.form.storeSlot, "SCRATCH1", ".TXT");
}

std::string FormTextPath(FormFiles files) {
  return StoreSlotFile(files.run, files.form.storeSlot, "SCRATCH2", ".TXT");
}

// Backslashes are doubled only in a value that is escaped for some other reason. `C:\new` alone is
// stored as it is; followed by a line feed and `x` it becomes `@qv:C:\\new\nx`.
std::string EncodeScratchValue(std::string_view value) {
  if (!NeedsEscape(value)) return std::string(value);
  std::string out(kEscapeMarker);
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':  // raw at the end of the line, the read would drop it
        out += "\\v";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string DecodeScratchValue(std::string_view stored) {
  if (stored.substr(0, kEscapeMarker.size()) != kEscapeMarker) return std::string(stored);
  std::string out;
  for (size_t i = kEscapeMarker.size(); i < stored.size(); ++i) {
    char c = stored[i];
    // A backslash at the very end has nothing to pair with and is kept. After a backslash, a
    // character other than r, n, t or v stands for itself, which is also how `\\` becomes a single
    // backslash.
    if (c == '\\' && i + 1 < stored.size()) {
      char n = stored[++i];
      out += n == 'r' ? '\r' : n == 'n' ? '\n' : n == 't' ? '\t' : n == 'v' ? '\v' : n;
    } else {
      out += c;
    }
  }
  return out;
}

namespace {
std::string Finish(std::string_view raw) {
  // Most values are stored as they are and are shorter than the limit.
  if (const std::optional<std::string_view> plain = ScratchSection::PlainValueOf(raw))
    return std::string(*plain);
  // Decoding comes before the cut, so the limit applies to the text itself and not to its escapes;
  // the trim comes last because the cut may leave a blank at the end.
  return TrimBlanks(FirstChars(DecodeScratchValue(raw), kProfileValueLimit));
}
// A missing key and an empty value both come out empty here; the Has methods tell them apart.
std::string Finish(const std::optional<std::string>& raw) {
  return raw ? Finish(std::string_view(*raw)) : std::string();
}
}  // namespace

std::string ReadScratch(FormFiles files, std::string_view section, std::string_view key) {
  // With edits waiting, the file alone would give old values, so the store is loaded with them
  // applied.
  if (!files.form.unstoredEdits.empty()) return ScratchSnapshot::Load(files).Read(section, key);
  return Finish(ProfileLookup(ScratchPath(files), section, key, FileKind::Working));
}

void WriteScratch(FormStore store, std::string_view section, std::string_view key, std::string_view value) {
  // Callers that must know whether the value was stored use WriteScratchBatch.
  (void)WriteScratchBatch(store, {{std::string(section), std::string(key), std::string(value)}});
}

namespace {
// The trim has to come before the escape, because NeedsEscape looks at the ends of the value: in a
// text ending in a tab and a blank, the tab would otherwise go unnoticed.
std::vector<ProfileEdit> Encoded(const std::vector<ProfileEdit>& edits) {
  std::vector<ProfileEdit> encoded;
  encoded.reserve(edits.size());
  for (const ProfileEdit& e : edits)
    encoded.push_back({e.section, e.key, EncodeScratchValue(TrimBlanks(e.value))});
  return encoded;
}
}  // namespace

FileResult WriteScratchBatch(FormStore store, const std::vector<ProfileEdit>& edits) {
  // These were encoded when KeepUnstored took them and must not be encoded again, or a marker
  // would itself be escaped.
  std::vector<ProfileEdit> all = store.form.unstoredEdits;  // the older values first
  for (ProfileEdit& e : Encoded(edits)) all.push_back(std::move(e));
  FileResult stored = ProfileWriteBatch(ScratchPath(store), all);
  // On failure the older edits stay, but the new ones are not added: a caller that wants them kept
  // has to pass them to KeepUnstored.
  if (stored) store.form.unstoredEdits.clear();
  return stored;
}

void KeepUnstored(FormSession& form, const std::vector<ProfileEdit>& edits) {
  for (ProfileEdit& e : Encoded(edits)) form.unstoredEdits.push_back(std::move(e));
}

std::string ScratchText(FormFiles files) {
  std::string bytes;
  // A missing store reads as empty, and so does one that is a link.
  (void)ReadWholeFile(ScratchPath(files), bytes, kTextFileLimit, FileKind::Working);
  if (files.form.unstoredEdits.empty()) return bytes;
  return ApplyProfileEdits(bytes, files.form.unstoredEdits);
}

namespace {
// The store as the reader sees it, decoded.
std::string DecodedStore(FormFiles files) {
  if (!files.form.unstoredEdits.empty()) return DecodeFileText(ScratchText(files));
  return ProfileFileText(ScratchPath(files), FileKind::Working);
}
}  // namespace

ScratchSection ScratchSection::Load(FormFiles files, std::string_view section) {
  ScratchSection s;
  s.profile_ = files.form.unstoredEdits.empty()
                   ? ProfileSection::Load(ScratchPath(files), section, FileKind::Working)
                   : ProfileSection::Find(DecodedStore(files), section);
  return s;
}

std::string ScratchSection::Read(std::string_view key) const { return Finish(profile_.Lookup(key)); }

bool ScratchSection::Has(std::string_view key) const { return profile_.Lookup(key).has_value(); }

std::string ScratchSection::ValueOf(std::string_view stored) { return Finish(stored); }

// Takes what the inline test in PlainValueOf turned away. Nothing is returned for an escaped or
// overlong value, which sends Finish on to decode and cut it. Otherwise the view points into
// `stored` and lasts no longer than that text.
std::optional<std::string_view> ScratchSection::UncommonPlainValueOf(std::string_view stored) {
  if (stored.substr(0, kEscapeMarker.size()) == kEscapeMarker || stored.size() > kProfileValueLimit)
    return std::nullopt;
  // Blanks trimmed as TrimBlanks trims them: spaces only (a stored value seldom has any).
  if (stored.empty() || (stored.front() != ' ' && stored.back() != ' ')) return stored;
  const size_t b = stored.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::string_view();
  // For two blanks, `ab` and one blank, b is 2 and the last character kept is at 3, so the length
  // is 3 - 2 + 1 = 2.
  return stored.substr(b, stored.find_last_not_of(' ') - b + 1);
}

ScratchSnapshot ScratchSnapshot::Load(FormFiles files) {
  if (!files.form.unstoredEdits.empty()) return ScratchSnapshot(ProfileSections(DecodedStore(files)));
  return ScratchSnapshot(ProfileSections::Read(ScratchPath(files), FileKind::Working));
}

std::string ScratchSnapshot::Read(std::string_view section, std::string_view key) const {
  return Finish(profile_.Lookup(section, key));
}

bool ScratchSnapshot::Has(std::string_view section, std::string_view key) const {
  return profile_.Lookup(section, key).has_value();
}

ScratchSection ScratchSnapshot::Section(std::string_view section) const {
  ScratchSection s;
  s.profile_ = profile_.Section(section);
  return s;
}

}  // namespace qv
