#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
  auto fail = [&](int fd, FileResult failure) {
    if (fd >= 0) ::close(fd);
    if (error) *error = std::move(failure);
    return FileLock();
  };
  // A working file: opened in its folder without following a link there.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  FileResult opened;
  const int dirfd = OpenWorkingFolder(folder, &opened);
  if (dirfd < 0) return fail(-1, opened);
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  int fd = ::openat(dirfd, name.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
  // A lock file that is there can be locked through a read-only handle, so a folder
  // that refuses new files still keeps two copies apart once the file exists.
  if (fd < 0 && errno != ELOOP) fd = ::openat(dirfd, name.c_str(), O_RDONLY | kFlags);
  const int openError = errno;
  ::close(dirfd);
  if (fd < 0)
    return fail(-1, openError == ELOOP ? FileResult::Fail(FileError::NotOurs, LinkRefusalText(path))
                                       : FileResult::FailErrno(openError));
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(fd, FileResult::FailErrno(errno));
  if (!S_ISREG(st.st_mode)) return fail(fd, FileResult::Fail(FileError::NotRegular, kNotRegularFileError));
  // The umask narrowed the creation mode; an older lock file may be wider still.
  if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0600) (void)::fchmod(fd, 0600);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(fd, FileResult::FailErrno(errno));
  lock.fd_ = fd;
  return lock;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last handle drops the lock
  fd_ = -1;
}

}  // namespace qv
