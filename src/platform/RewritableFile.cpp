#include "platform/RewritableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

// A write of at most one page of memory from the file's start is carried out
// whole or not at all when the process is killed.
constexpr size_t kLargestInPlaceWrite = 4096;

}  // namespace

bool RewritableFile::SameShape(std::string_view bytes) const {
  if (bytes.size() != written_.size() || bytes.size() > kLargestInPlaceWrite) return false;
  for (size_t i = 0; i < bytes.size(); ++i)
    if ((bytes[i] == '\n') != (written_[i] == '\n') || (bytes[i] == '\r') != (written_[i] == '\r'))
      return false;
  return true;
}

bool RewritableFile::OverwriteInPlace(std::string_view bytes) const {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // Only the file made here, still under its one name and as long as it was made:
  // a file put in its place, or a further name given to it, is left alone.
  bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid == ::geteuid() &&
              static_cast<std::uint64_t>(st.st_dev) == device_ &&
              static_cast<std::uint64_t>(st.st_ino) == inode_ &&
              static_cast<size_t>(st.st_size) == bytes.size();
  ours = ours && ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return ours;
}

FileResult RewritableFile::Write(const std::string& path, std::string_view bytes, Durability durability,
                                 bool inPlaceWillDo) {
  if (inPlaceWillDo && path == path_ && SameShape(bytes) && OverwriteInPlace(bytes)) {
    written_.assign(bytes);
    return FileResult::Ok();
  }
  path_.clear();
  FileResult result = WriteFileAtomic(path, bytes, durability);
  struct stat st {};
  if (result && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    path_ = path;
    written_.assign(bytes);
    device_ = static_cast<std::uint64_t>(st.st_dev);
    inode_ = static_cast<std::uint64_t>(st.st_ino);
  }
  return result;
}

}  // namespace qv
