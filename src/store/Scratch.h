#pragma once
// The scratch store SCRATCH1.TXT: a value section "Page n" and a mail section
// "Email Section n" for every page left at least once.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Profile.h"
#include "store/FormFiles.h"

namespace qv {

struct FormSession;

inline constexpr std::string_view kScratchFile = "SCRATCH1.TXT";
inline constexpr std::string_view kFormTextFile = "SCRATCH2.TXT";

std::string ScratchPath(FormFiles files);

// Values are kept one per line. A text with line breaks (the multi-line field),
// or one that the profile rules would otherwise change, is stored escaped behind
// a marker; every other value is stored exactly as it is, so values written by
// the Windows program (such as C:\new\text) read unchanged.
std::string EncodeScratchValue(std::string_view value);
std::string DecodeScratchValue(std::string_view stored);

// The stored value (decoded, at most 3071 characters), empty when missing.
std::string ReadScratch(FormFiles files, std::string_view section, std::string_view key);
// Stores the value trimmed of blanks, creating file, section and key as needed.
void WriteScratch(FormStore store, std::string_view section, std::string_view key, std::string_view value);
// Several writes with one atomic replace of the file (a page is stored whole or not at all).
// Values kept in memory after an earlier failed write go into the same replace.
FileResult WriteScratchBatch(FormStore store, const std::vector<ProfileEdit>& edits);
// Keeps values the store could not take, so they are read back and stored later.
void KeepUnstored(FormSession& form, const std::vector<ProfileEdit>& edits);
// The store as the program reads it: the file with the values kept in memory applied.
std::string ScratchText(FormFiles files);
// The composed form text, SCRATCH2.TXT, beside the scratch store.
std::string FormTextPath(FormFiles files);

// One section of the scratch store with its keys read once.
class ScratchSection {
 public:
  // Reads the store and only this section of it.
  static ScratchSection Load(FormFiles files, std::string_view section);
  // Same result as ReadScratch at the time of loading.
  std::string Read(std::string_view key) const;
  // Whether the key is stored at all: a value stored empty is not a missing one.
  bool Has(std::string_view key) const;
  // The keys, upper-cased, with their values as stored; ValueOf gives what Read would.
  const std::map<std::string, std::string, std::less<>>& Keys() const { return profile_.Keys(); }
  static std::string ValueOf(std::string_view stored);
  // What ValueOf gives, without a copy, for the common value stored as it is; nothing
  // for one stored escaped or longer than a read gives, which only ValueOf can make.
  // Composing asks this of every stored value: the common one, with no marker and no
  // blank at an end, is answered here without a call.
  static std::optional<std::string_view> PlainValueOf(std::string_view stored) {
    if (stored.size() <= kProfileValueLimit && !stored.starts_with(kEscapeMarker) &&
        (stored.empty() || (stored.front() != ' ' && stored.back() != ' ')))
      return stored;
    return UncommonPlainValueOf(stored);
  }
  // Marks a stored value that was escaped on writing.
  static constexpr std::string_view kEscapeMarker = "@qv:";

 private:
  static std::optional<std::string_view> UncommonPlainValueOf(std::string_view stored);
  friend class ScratchSnapshot;
  ProfileSection profile_;
};

// The scratch store read once into memory, for callers with many lookups: its
// sections are found once, and each is read when asked for.
class ScratchSnapshot {
 public:
  static ScratchSnapshot Load(FormFiles files);
  // Same result as ReadScratch at the time of loading.
  std::string Read(std::string_view section, std::string_view key) const;
  // Whether the key is stored at all: a value stored empty is not a missing one.
  bool Has(std::string_view section, std::string_view key) const;
  // One section, read once for many keys.
  ScratchSection Section(std::string_view section) const;
  // Calls take(key, stored) for each key line of a section in file order (a key
  // may come again; its first line is the one Read gives); ScratchSection::ValueOf
  // turns the stored text into what Read gives.
  void ForEachKey(std::string_view section,
                  const std::function<void(std::string_view, std::string_view)>& take) const {
    profile_.ForEachKey(section, take);
  }
  // For a caller that reads most keys of many sections: take(name, lines) for every
  // section header in file order (a name may come again; its first is the one read),
  // and the key lines of `lines` one at a time.
  void ForEachSection(const std::function<void(std::string_view, std::string_view)>& take) const {
    profile_.ForEachSection(take);
  }
  // The bytes of the store as read.
  size_t Size() const { return profile_.TextSize(); }
  static bool NextKey(std::string_view& lines, std::string_view& key, std::string_view& stored) {
    return ProfileSections::NextKey(lines, key, stored);
  }

 private:
  explicit ScratchSnapshot(ProfileSections profile) : profile_(std::move(profile)) {}
  ProfileSections profile_;
};

}  // namespace qv
