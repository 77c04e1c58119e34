#pragma once
// The scratch store SCRATCH1.TXT: a value section "Page n" and a mail section
// "Email Section n" for every page left at least once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Profile.h"

namespace qv {

struct Program;

inline constexpr std::string_view kScratchFile = "SCRATCH1.TXT";
inline constexpr std::string_view kFormTextFile = "SCRATCH2.TXT";

std::string ScratchPath(const Program& program);

// Values are kept one per line. A text with line breaks (the multi-line field),
// or one that the profile rules would otherwise change, is stored escaped behind
// a marker; every other value is stored exactly as it is, so values written by
// the Windows program (such as C:\new\text) read unchanged.
std::string EncodeScratchValue(std::string_view value);
std::string DecodeScratchValue(std::string_view stored);

// The stored value (decoded, at most 3071 characters), empty when missing.
std::string ReadScratch(const Program& program, std::string_view section, std::string_view key);
// Stores the value trimmed of blanks, creating file, section and key as needed.
void WriteScratch(Program& program, std::string_view section, std::string_view key,
                  std::string_view value);
// Several writes with one atomic replace of the file (a page is stored whole or not at all).
// Values kept in memory after an earlier failed write go into the same replace.
FileResult WriteScratchBatch(Program& program, const std::vector<ProfileEdit>& edits);
// Keeps values the store could not take, so they are read back and stored later.
void KeepUnstored(Program& program, const std::vector<ProfileEdit>& edits);
// The store as the program reads it: the file with the values kept in memory applied.
std::string ScratchText(const Program& program);
// The composed form text, SCRATCH2.TXT, beside the scratch store.
std::string FormTextPath(const Program& program);

// The scratch store read once into memory, for callers with many lookups.
class ScratchSnapshot {
 public:
  static ScratchSnapshot Load(const Program& program);
  // Same result as ReadScratch at the time of loading.
  std::string Read(std::string_view section, std::string_view key) const;

 private:
  ProfileSnapshot profile_;
};

}  // namespace qv
