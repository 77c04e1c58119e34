#include "platform/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

namespace qv {

std::string ErrorText(int errnum) { return std::strerror(errnum); }

FileError FileErrorOf(int errnum) {
  switch (errnum) {
    case 0:
      return FileError::None;
    case ENOENT:
      return FileError::Missing;
    case EACCES:
    case EPERM:
      return FileError::NoAccess;
    case EISDIR:
      return FileError::NotRegular;
    case EFBIG:
      return FileError::TooLarge;
    case EWOULDBLOCK:
      return FileError::Busy;
    default:
      return FileError::Other;
  }
}

namespace {
// The refusal of a path that is there but is no regular file.
FileResult NotRegularFile(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FileResult::FailErrno(EISDIR);
  return FileResult::Fail(FileError::NotRegular, kNotRegularFileError);
}
}  // namespace

std::string FolderFile(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

TextFileState CheckTextFile(const std::string& path, size_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return TextFileState::Missing;
  if (!S_ISREG(st.st_mode)) return TextFileState::NotRegular;
  if (static_cast<unsigned long long>(st.st_size) > limit) return TextFileState::TooLarge;
  return TextFileState::Readable;
}

int OpenFileToRead(const std::string& path, FileResult* error) {
  auto fail = [&](int fd, FileResult failure) {
    if (fd >= 0) ::close(fd);
    if (error) *error = std::move(failure);
    return -1;
  };
  // Looked at before opening: opening a FIFO waits for a writer, and a device
  // such as /dev/zero never ends.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(-1, NotRegularFile(st));
  // Non-blocking, in case the path was swapped for a FIFO since.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(-1, FileResult::FailErrno(errno));
  if (::fstat(fd, &st) != 0) return fail(fd, FileResult::FailErrno(errno));
  if (!S_ISREG(st.st_mode)) return fail(fd, NotRegularFile(st));
  return fd;
}

FileResult ReadWholeFile(const std::string& path, std::string& bytes, size_t limit) {
  bytes.clear();
  auto fail = [&](int fd, int errnum) {
    ::close(fd);
    return FileResult::FailErrno(errnum);
  };
  FileResult opened;
  int fd = OpenFileToRead(path, &opened);
  if (fd < 0) return opened;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(fd, errno);
  if (static_cast<unsigned long long>(st.st_size) > limit) return fail(fd, EFBIG);
  // Read straight into the string: one byte more than the size, to see the end
  // (or a file that grew since) without another pass.
  size_t got = 0;
  bytes.resize(static_cast<size_t>(st.st_size) + 1);
  for (;;) {
    if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, limit + 1));
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      bytes.clear();
      return fail(fd, e);
    }
    got += static_cast<size_t>(n);
    if (got > limit) {  // grew while being read
      bytes.clear();
      return fail(fd, EFBIG);
    }
  }
  bytes.resize(got);
  ::close(fd);
  return FileResult::Ok();
}

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes the pieces in order, several to a system call.
bool WriteAllPieces(int fd, const std::vector<std::string_view>& pieces) {
  constexpr size_t kBatch = 64;
  size_t next = 0, offset = 0;  // the first piece not written whole, and how much of it is
  while (next < pieces.size()) {
    iovec batch[kBatch];
    int count = 0;
    for (size_t i = next; i < pieces.size() && count < static_cast<int>(kBatch); ++i) {
      const std::string_view piece = i == next ? pieces[i].substr(offset) : pieces[i];
      batch[count++] = {const_cast<char*>(piece.data()), piece.size()};
    }
    const ssize_t n = ::writev(fd, batch, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    size_t written = static_cast<size_t>(n);
    while (next < pieces.size() && written >= pieces[next].size() - offset) {
      written -= pieces[next].size() - offset;
      offset = 0;
      ++next;
    }
    offset += written;
  }
  return true;
}

// The file a path finally names: symbolic links followed, each relative one
// from its own folder. A link whose target does not exist yet names that target.
bool FollowLinks(const std::string& path, std::string& target, int& error) {
  target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      error = errno;
      return false;
    }
    if (!S_ISLNK(st.st_mode)) return true;
    std::string link(PATH_MAX, '\0');
    ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) {
      error = errno;
      return false;
    }
    link.resize(static_cast<size_t>(n));
    target = (!link.empty() && link.front() == '/') ? link : FolderFile(FolderOf(target), link);
  }
  error = ELOOP;
  return false;
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened either way; a folder that cannot be flushed (some
  // file systems refuse) is no reason to report the write as failed.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string TempFilePath(std::string_view folder) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name(kTempFilePrefix);
  name += std::to_string(random());
  name += kTempFileSuffix;
  return FolderFile(folder, name);
}

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
  return WriteFileAtomic(path, std::vector<std::string_view>{bytes});
}

namespace {
FileResult WritePiecesAtomic(const std::string& path, const std::vector<std::string_view>& pieces,
                             Durability durability);
}  // namespace

FileResult WriteFileAtomic(const std::string& path, const std::vector<std::string_view>& pieces) {
  return WritePiecesAtomic(path, pieces, Durability::Full);
}

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability) {
  return WritePiecesAtomic(path, std::vector<std::string_view>{bytes}, durability);
}

namespace {
FileResult WritePiecesAtomic(const std::string& path, const std::vector<std::string_view>& pieces,
                             Durability durability) {
  std::string target;
  int linkError = 0;
  if (!FollowLinks(path, target, linkError)) return FileResult::FailErrno(linkError);

  struct stat existing {};
  bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return NotRegularFile(existing);

  // Created with the file's own permissions (the umask can only narrow them), so
  // nobody the file shuts out can open the temporary file in between.
  const std::string folder = FolderOf(target);
  mode_t mode = exists ? (existing.st_mode & 0777) : 0666;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = TempFilePath(folder);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return FileResult::FailErrno(errno);

  auto fail = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return FileResult::FailErrno(e);
  };
  if (exists) {
    // Owner first: a change of owner clears set-id bits, which the mode then restores.
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid))
      if (::fchown(fd, existing.st_uid, existing.st_gid) != 0 && errno != EPERM) return fail(errno);
    if (::fchmod(fd, existing.st_mode & 07777) != 0) return fail(errno);
  }
  if (!WriteAllPieces(fd, pieces) || ::fsync(fd) != 0) return fail(errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  if (durability == Durability::Full) SyncFolder(folder);
  return FileResult::Ok();
}
}  // namespace

void RemoveStaleTemporaryFiles(const std::string& folder, int minimumAgeSeconds) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    // The names WriteFileAtomic gives its temporary files.
    const std::string_view name = entry->d_name;
    if (name.size() <= 8 || name.substr(0, 4) != ".qv-" || name.substr(name.size() - 4) != ".tmp") continue;
    const std::string path = FolderFile(folder, name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // With no age asked, every one goes: a file's time can run a second ahead of
    // time(), and such a file is still nobody's once no other copy runs.
    if (minimumAgeSeconds > 0 && now - st.st_mtime < minimumAgeSeconds) continue;
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

FileResult RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return FileResult::FailErrno(errno);
  return FileResult::Ok();
}

FileResult CreateEmptyFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return FileResult::FailErrno(errno);
  ::close(fd);
  return FileResult::Ok();
}

FileResult CopyFileAtomic(const std::string& from, const std::string& to) {
  std::string bytes;
  if (FileResult read = ReadWholeFile(from, bytes); !read) return read;
  return WriteFileAtomic(to, bytes);
}

}  // namespace qv
