#pragma once
// A small working file that one program rewrites again and again, where most
// rewrites change a few characters and nothing else (a page number, a time).
// Such a rewrite can go into the file in place: a write of one page of memory is
// all or nothing for a process that is killed, and needs no temporary file, no
// rename and no flush, each of which costs a wait for the disk.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/FileOps.h"

namespace qv {

class RewritableFile {
 public:
  // Replaces the file at `path` atomically with `durability` (WriteFileAtomic, a
  // working file). When `inPlaceWillDo` says the old content would be as good as
  // the new after a power cut, and the new bytes keep the length and the line
  // breaks of those last written here, which the file still holds (the same file,
  // one name, this user's), the bytes overwrite it in place instead and nothing
  // is flushed: a power cut leaves the old bytes or the new, or for a file longer
  // than a disk sector old lines beside new ones, each whole.
  FileResult Write(const std::string& path, std::string_view bytes, Durability durability,
                   bool inPlaceWillDo);

 private:
  bool SameShape(std::string_view bytes) const;
  bool OverwriteInPlace(std::string_view bytes) const;

  std::string path_;     // the file last written, empty before the first write
  std::string written_;  // its bytes
  std::uint64_t device_ = 0, inode_ = 0;
};

}  // namespace qv
