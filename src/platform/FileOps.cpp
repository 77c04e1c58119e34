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
#include <mutex>
#include <random>

#include "platform/Translate.h"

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

int OpenFileToRead(const std::string& path, FileResult* error, FileKind kind) {
  auto fail = [&](int fd, FileResult failure) {
    if (fd >= 0) ::close(fd);
    if (error) *error = std::move(failure);
    return -1;
  };
  // Looked at before opening: opening a FIFO waits for a writer, and a device
  // such as /dev/zero never ends.
  // A working file is read as it is written: never through a link another user
  // may have put in its place, which would offer their file as the user's entries.
  const bool working = kind == FileKind::Working;
  struct stat st {};
  const int looked = working ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
  if (looked == 0 && working && S_ISLNK(st.st_mode))
    return fail(-1, FileResult::Fail(FileError::NotOurs, LinkRefusalText(path)));
  if (looked == 0 && !S_ISREG(st.st_mode)) return fail(-1, NotRegularFile(st));
  // Non-blocking, in case the path was swapped for a FIFO since.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (working ? O_NOFOLLOW : 0));
  if (fd < 0 && working && errno == ELOOP)
    return fail(-1, FileResult::Fail(FileError::NotOurs, LinkRefusalText(path)));
  if (fd < 0) return fail(-1, FileResult::FailErrno(errno));
  if (::fstat(fd, &st) != 0) return fail(fd, FileResult::FailErrno(errno));
  if (!S_ISREG(st.st_mode)) return fail(fd, NotRegularFile(st));
  return fd;
}

FileResult ReadWholeFile(const std::string& path, std::string& bytes, size_t limit, FileKind kind) {
  // The buffer keeps its size until the read: a string grown to a larger size is
  // zero-filled first, so a caller that reads the same file again and again into
  // one buffer has only the bytes it grew by cleared, not the whole file.
  auto fail = [&](int fd, int errnum) {
    ::close(fd);
    bytes.clear();
    return FileResult::FailErrno(errnum);
  };
  FileResult opened;
  int fd = OpenFileToRead(path, &opened, kind);
  if (fd < 0) {
    bytes.clear();
    return opened;
  }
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
      return fail(fd, errno);
    }
    got += static_cast<size_t>(n);
    if (got > limit) return fail(fd, EFBIG);  // grew while being read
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

std::string TempFileName() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name(kTempFilePrefix);
  name += std::to_string(random());
  name += kTempFileSuffix;
  return name;
}

}  // namespace

std::string TempFilePath(std::string_view folder) { return FolderFile(folder, TempFileName()); }

std::string LinkRefusalText(const std::string& path) {
  return Filled(Translated("FileRefusal",
                           "a symbolic link at %1 (Quorvane does not write its working files through links)"),
                {path});
}

std::string OtherOwnerRefusalText(const std::string& file, const std::string& throughLink) {
  if (throughLink == file)
    return Filled(
        Translated("FileRefusal",
                   "a file of another user at %1 (Quorvane does not write into other users' files)"),
        {file});
  return Filled(Translated("FileRefusal",
                           "a file of another user at %1, reached through the link %2 (Quorvane "
                           "does not write into other users' files)"),
                {file, throughLink});
}

namespace {

// A folder's descriptor for the *at calls; one that may be written but not
// listed still takes new files by name (it then cannot be flushed).
int OpenFolder(const std::string& folder, int flags) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
}

FileResult LinkRefused(const std::string& path) {
  return FileResult::Fail(FileError::NotOurs, LinkRefusalText(path));
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes the pieces into a fresh temporary file of the folder and renames it over
// `name`, all relative to the folder's descriptor, so that no link on the way is
// followed once the folder is open. `existing` is the file being replaced, when
// there is one, whose owner is kept when keepOwner; the new file gets `mode`, or
// what the umask leaves of it when !setMode.
FileResult ReplaceInFolder(int dirfd, const std::string& name, const std::vector<std::string_view>& pieces,
                           Durability durability, const struct stat* existing, mode_t mode, bool setMode,
                           bool keepOwner) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = TempFileName();
    // Created no wider than the file will be, so nobody it shuts out can open the
    // temporary file in between.
    fd = ::openat(dirfd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode & 0777);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return FileResult::FailErrno(errno);

  auto fail = [&](int e) {
    if (fd >= 0) ::close(fd);
    ::unlinkat(dirfd, temp.c_str(), 0);
    return FileResult::FailErrno(e);
  };
  if (keepOwner && existing) {
    // Owner first: a change of owner clears set-id bits, which the mode then restores.
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_uid != existing->st_uid || made.st_gid != existing->st_gid))
      if (::fchown(fd, existing->st_uid, existing->st_gid) != 0 && errno != EPERM) return fail(errno);
  }
  // Set outright: the umask narrowed the creation mode, and only this says what it is.
  if (setMode && ::fchmod(fd, mode) != 0) return fail(errno);
  if (!WriteAllPieces(fd, pieces) || (durability != Durability::None && ::fsync(fd) != 0)) return fail(errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(errno);
  if (::renameat(dirfd, temp.c_str(), dirfd, name.c_str()) != 0) return fail(errno);
  // The rename has happened either way; a folder that cannot be flushed (some
  // file systems refuse) is no reason to report the write as failed.
  if (durability == Durability::Full) ::fsync(dirfd);
  return FileResult::Ok();
}

// A file of the program's own: its folder opened without following a link, and
// the name in it looked at without following one either.
FileResult WriteWorkingFile(const std::string& path, const std::vector<std::string_view>& pieces,
                            Durability durability) {
  FileResult opened;
  const int dirfd = OpenWorkingFolder(FolderOf(path), &opened);
  if (dirfd < 0) return opened;
  const std::string name = NameOf(path);
  FileResult result;
  struct stat existing {};
  if (::fstatat(dirfd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(existing.st_mode))
      result = LinkRefused(path);
    else if (!S_ISREG(existing.st_mode))
      result = NotRegularFile(existing);
  } else if (errno != ENOENT) {
    result = FileResult::FailErrno(errno);
  }
  // The file is replaced, never written in place: another user's file or a hard
  // link to one that sits under this name loses the name, not its content.
  if (result) result = ReplaceInFolder(dirfd, name, pieces, durability, nullptr, 0600, true, false);
  ::close(dirfd);
  return result;
}

// A file at a path the user chose, or the settings file: links followed.
FileResult WriteFollowingLinks(const std::string& path, const std::vector<std::string_view>& pieces,
                               Durability durability, FileKind kind) {
  std::string target;
  int linkError = 0;
  if (!FollowLinks(path, target, linkError)) return FileResult::FailErrno(linkError);

  struct stat existing {};
  bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) return NotRegularFile(existing);
  if (exists && kind == FileKind::Settings && existing.st_uid != ::geteuid())
    return FileResult::Fail(FileError::NotOurs, OtherOwnerRefusalText(target, path));

  const int dirfd = OpenFolder(FolderOf(target), 0);
  if (dirfd < 0) return FileResult::FailErrno(errno);
  // A new document gets what the umask leaves of 0666, as any saved file does.
  const bool newDocument = !exists && kind == FileKind::Document;
  const mode_t mode = exists ? existing.st_mode & 07777 : newDocument ? 0666 : 0600;
  FileResult result = ReplaceInFolder(dirfd, NameOf(target), pieces, durability, exists ? &existing : nullptr,
                                      mode, !newDocument, true);
  ::close(dirfd);
  return result;
}

std::mutex throwawayLock;
std::string throwawayFolder;  // empty while no ThrowawayFolder lives

bool InThrowawayFolder(const std::string& path) {
  const std::lock_guard<std::mutex> hold(throwawayLock);
  return !throwawayFolder.empty() && FolderOf(path) == throwawayFolder;
}

FileResult WritePiecesAtomic(const std::string& path, const std::vector<std::string_view>& pieces,
                             Durability durability, FileKind kind) {
  if (InThrowawayFolder(path)) durability = Durability::None;
  if (kind == FileKind::Working) return WriteWorkingFile(path, pieces, durability);
  return WriteFollowingLinks(path, pieces, durability, kind);
}

}  // namespace

ThrowawayFolder::ThrowawayFolder(const std::string& folder) {
  const std::lock_guard<std::mutex> hold(throwawayLock);
  throwawayFolder = folder;
}

ThrowawayFolder::~ThrowawayFolder() {
  const std::lock_guard<std::mutex> hold(throwawayLock);
  throwawayFolder.clear();
}

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes, FileKind kind) {
  return WritePiecesAtomic(path, std::vector<std::string_view>{bytes}, Durability::Full, kind);
}

FileResult WriteFileAtomic(const std::string& path, const std::vector<std::string_view>& pieces,
                           FileKind kind) {
  return WritePiecesAtomic(path, pieces, Durability::Full, kind);
}

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability,
                           FileKind kind) {
  return WritePiecesAtomic(path, std::vector<std::string_view>{bytes}, durability, kind);
}

int OpenWorkingFolder(const std::string& folder, FileResult* error) {
  auto fail = [&](FileResult failure) {
    if (error) *error = std::move(failure);
    return -1;
  };
  const int fd = OpenFolder(folder, O_NOFOLLOW);
  if (fd >= 0) return fd;
  const int e = errno;
  struct stat st {};
  if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return fail(LinkRefused(folder));
  return fail(FileResult::FailErrno(e));
}

FileResult KeepPrivate(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? LinkRefused(path) : FileResult::FailErrno(errno);
  struct stat st {};
  FileResult result;
  if (::fstat(fd, &st) != 0)
    result = FileResult::FailErrno(errno);
  else if (!S_ISREG(st.st_mode))
    result = NotRegularFile(st);
  else if (st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0)
    result = FileResult::FailErrno(errno);
  ::close(fd);
  return result;
}

FileResult MakeWorkingFolder(const std::string& folder, int ownDepth) {
  std::vector<std::string> own;  // the deepest first
  for (std::string f = folder; static_cast<int>(own.size()) < ownDepth && !f.empty() && f != "/" && f != ".";
       f = FolderOf(f))
    own.push_back(f);
  // From the top: a folder made inside a linked one would be made where the link leads.
  for (auto it = own.rbegin(); it != own.rend(); ++it) {
    struct stat st {};
    if (::lstat(it->c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return LinkRefused(*it);
  }
  // Made from the top down, so that every missing folder on the way is private
  // too, not only the last (mkdir's mode is narrowed by the umask, so each is
  // set outright once made).
  std::vector<std::string> missing;
  for (std::string f = folder; !f.empty() && f != "/" && f != ".";) {
    struct stat st {};
    if (::lstat(f.c_str(), &st) == 0) break;
    if (errno != ENOENT) return FileResult::FailErrno(errno);
    missing.push_back(f);
    const std::string up = FolderOf(f);
    if (up == f) break;
    f = up;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return FileResult::FailErrno(errno);
    const int fd = OpenWorkingFolder(*it);
    if (fd < 0) continue;  // told below, for the folder asked for
    struct stat st {};
    // Only one this user owns: another user's folder made in between is left alone.
    if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0700)
      (void)::fchmod(fd, 0700);
    ::close(fd);
  }
  for (auto it = own.rbegin(); it != own.rend(); ++it) {
    FileResult opened;
    const int fd = OpenWorkingFolder(*it, &opened);
    if (fd < 0) return opened;
    ::close(fd);
  }
  return FileResult::Ok();
}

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
  FileResult replaced = WriteFileAtomic(path, std::string_view(), FileKind::Working);
  if (replaced || replaced.kind == FileError::NotOurs) return replaced;
  // A folder that takes no new file may still hold a store that can be written.
  FileResult opened;
  const int dirfd = OpenWorkingFolder(FolderOf(path), &opened);
  if (dirfd < 0) return opened;
  const int fd = ::openat(dirfd, NameOf(path).c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  ::close(dirfd);
  if (fd < 0) return replaced;
  struct stat st {};
  // Cut only a file that is the user's alone: not a hard link to someone's file.
  const bool own =
      ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
  const bool cut = own && ::fchmod(fd, 0600) == 0 && ::ftruncate(fd, 0) == 0;
  ::close(fd);
  return cut ? FileResult::Ok() : replaced;
}

FileResult CopyFileAtomic(const std::string& from, const std::string& to, FileKind kind, FileKind fromKind) {
  std::string bytes;
  if (FileResult read = ReadWholeFile(from, bytes, kTextFileLimit, fromKind); !read) return read;
  return WriteFileAtomic(to, bytes, kind);
}

}  // namespace qv
