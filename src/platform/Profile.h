#pragma once
// INI profile files read and written one key at a time, with the rules of the
// Windows profile functions so that files made on Windows read the same here:
// names matched without regard to case, blanks around names and values ignored,
// a value in a matching pair of quotes read without them, ";" comment lines,
// the first matching section and key win, CRLF / LF / CR all read, a NUL ends
// the text of its line.
// Encodings: UTF-16 (either byte order) with its byte-order mark; otherwise each
// line on its own is UTF-8 when it is valid UTF-8 and Windows-1252 when not.
// A write changes only the lines it writes, in the file's own encoding, keeps
// every other byte of the file and replaces the file atomically.
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

#include "platform/FileOps.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Longest value a profile read gives back, in characters.
inline constexpr size_t kProfileValueLimit = 3071;

// The stored value, trimmed and unquoted, of any length; nothing when the file,
// section or key is missing, or when a working file is a symbolic link.
std::optional<std::string> ProfileLookup(const std::string& file, std::string_view section,
                                         std::string_view key, FileKind kind = FileKind::Document);

// While one lives, the lookups of its thread read each file once: the bytes of
// its first lookup serve the lookups after it. For a run of reads of one file at
// one moment, such as a mail transport's settings as it signs on; a write in the
// meantime is not seen, so a scope never spans a dialog or long work, whose event
// loop may run other work that writes the file. Scopes may nest; the outermost one
// keeps the files.
class ProfileReadsOnce {
 public:
  ProfileReadsOnce();
  ~ProfileReadsOnce();
  ProfileReadsOnce(const ProfileReadsOnce&) = delete;
  ProfileReadsOnce& operator=(const ProfileReadsOnce&) = delete;

 private:
  bool outermost_;
};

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
// or key where missing. Fails, leaving the file as it was, when it cannot be
// replaced, or when a name holds what a profile file cannot keep in one (a line
// break or "]" in a section or key name, "=" in a key name). Links and rights are
// met as `kind` says: the scratch store is a working file, the settings file is not.
FileResult ProfileWrite(const std::string& file, std::string_view section, std::string_view key,
                        std::string_view value, FileKind kind = FileKind::Working);

// Applies several writes with one replace of the file: all of them or none.
FileResult ProfileWriteBatch(const std::string& file, const std::vector<ProfileEdit>& edits,
                             FileKind kind = FileKind::Working);

// Edits the bytes of a profile file in memory and gives the new bytes (used by
// the writes above; exposed for tests). Edits whose names a write refuses are
// passed over.
std::string ApplyProfileEdits(std::string_view bytes, const std::vector<ProfileEdit>& edits);

// The text of a profile file as the reader sees it, decoded to UTF-8; empty when it
// cannot be read. For tools that point at lines, such as the form checker.
std::string ProfileFileText(const std::string& file, FileKind kind = FileKind::Document);

// One section of a profile text with its keys read once: the first section of
// its name, the first line of each key. Lookups give what ProfileLookup gives.
class ProfileSection {
 public:
  // The first section of that name in a decoded text (ProfileFileText); every
  // other section is passed over line by line without being read.
  static ProfileSection Find(std::string_view text, std::string_view section);
  // The same read from a file (ProfileFileText), without keeping its text.
  static ProfileSection Load(const std::string& file, std::string_view section,
                             FileKind kind = FileKind::Document);
  bool Exists() const { return exists_; }
  std::optional<std::string> Lookup(std::string_view key) const;
  // The keys, upper-cased as they are compared, with their values as read (unquoted).
  const std::map<std::string, std::string, std::less<>>& Keys() const { return keys_; }

 private:
  friend class ProfileSections;
  static ProfileSection ParseBody(std::string_view body);
  bool exists_ = false;
  std::map<std::string, std::string, std::less<>> keys_;
};

// The sections of a decoded profile text found once by their header lines, each
// read only when asked for: a large file with many small sections costs one pass
// over its headers.
class ProfileSections {
 public:
  explicit ProfileSections(std::string text);
  // The sections of a file as ProfileFileText reads it, read into the buffer the
  // thread keeps for reads, which gets it back at the end: composing reads a store
  // of the same size every time, and a fresh buffer is faulted in page by page.
  static ProfileSections Read(const std::string& file, FileKind kind = FileKind::Document);
  ProfileSections(ProfileSections&&) = default;
  ProfileSections& operator=(ProfileSections&&) = default;
  ~ProfileSections();
  ProfileSection Section(std::string_view section) const;
  std::optional<std::string> Lookup(std::string_view section, std::string_view key) const;
  // Calls take(name, value) for each key line of the section in file order, the
  // name as written (trimmed) and the value as read (trimmed, unquoted); a name
  // may come more than once, and its first line is the one a lookup gives. For
  // callers that read most keys of many sections, without building a map of each.
  void ForEachKey(std::string_view section,
                  const std::function<void(std::string_view, std::string_view)>& take) const;
  // Calls take(name, lines) for every section header line in file order, a name
  // that comes again included (the first is the one a lookup reads); `lines` run
  // from the line after the header and go to NextKey.
  void ForEachSection(const std::function<void(std::string_view, std::string_view)>& take) const;
  // The next key line of a section's lines, as ForEachKey gives it, with `lines`
  // moved past it; false at their end or at the next section header. Each line is
  // scanned once for its break, its "=" and a NUL, for callers that read every key
  // of thousands of sections.
  static bool NextKey(std::string_view& lines, std::string_view& name, std::string_view& value);
  // The length of the text read.
  size_t TextSize() const { return text_.size(); }

 private:
  std::string_view Body(std::string_view section) const;  // npos data when missing
  std::string text_;
  // Every header line by a hash of its upper-cased name, then by place in the
  // file: one array for a store of thousands of sections, not a string for each.
  // Names that share a hash are told apart by reading the header line again.
  struct Header {
    uint64_t nameHash;
    size_t line, body;  // where the header line and the lines after it begin
  };
  mutable std::vector<Header> headers_;  // sorted when first asked for a section by name
  mutable bool indexed_ = false;
  // The headers in file order: where each name is in the text (npos for a line
  // read as Windows-1252, whose name is decoded again) and where its lines begin.
  struct Placed {
    uint64_t nameHash;
    size_t line, name, nameSize, body;
  };
  std::vector<Placed> inFileOrder_;
};

// A profile file's bytes for one ProfileScan, read into the buffer the thread
// keeps for reads and given back to it at the end. A file that begins with a
// byte-order mark is decoded at once; any other is its bytes as read, which are its
// text when every line is UTF-8: the scan checks that as it goes, and on a line
// that is not, Decode() makes the text ProfileFileText reads for another scan.
class ProfileText {
 public:
  // Empty when the file cannot be read.
  static ProfileText Read(const std::string& file, FileKind kind = FileKind::Document);
  // A text decoded already.
  static ProfileText Decoded(std::string text);
  ProfileText(ProfileText&&) = default;
  ProfileText& operator=(ProfileText&&) = delete;
  ~ProfileText();
  std::string_view Text() const { return text_; }
  bool IsDecoded() const { return decoded_; }
  void Decode();

 private:
  ProfileText(std::string text, bool decoded) : text_(std::move(text)), decoded_(decoded) {}
  std::string text_;
  bool decoded_;
};

// A whole profile file read once, for callers that look up many keys in a row.
class ProfileSnapshot {
 public:
  static ProfileSnapshot Load(const std::string& file, FileKind kind = FileKind::Document);
  static ProfileSnapshot Parse(std::string_view text);
  // Same result as ProfileLookup on the file at the time of loading.
  std::optional<std::string> Lookup(std::string_view section, std::string_view key) const;

 private:
  // Upper-cased section -> (upper-cased key -> value), first occurrence wins.
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> sections_;
};

}  // namespace qv
