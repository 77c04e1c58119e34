#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/FileOps.h"

namespace qv {

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock FileLock::TryLock(const std::string& path, FileResult* error) {
  FileLock lock;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that is there can be locked through a read-only handle, so a folder
  // that refuses new files still keeps two copies apart once the file exists.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = FileResult::FailErrno(errno);
    return lock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (error) *error = FileResult::FailErrno(errno);
    ::close(fd);
    return lock;
  }
  lock.fd_ = fd;
  return lock;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last handle drops the lock
  fd_ = -1;
}

}  // namespace qv
