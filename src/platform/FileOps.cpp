#include "platform/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>

namespace qv {

std::string ErrorText(int errnum) { return std::strerror(errnum); }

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

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = ErrorText(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    if (error) *error = ErrorText(EISDIR);
    return false;
  }
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = ErrorText(errno);
      ::close(fd);
      return false;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

FileResult WriteFileAtomic(const std::string& path, std::string_view bytes) {
  struct stat target {};
  bool exists = ::stat(path.c_str(), &target) == 0;
  if (exists && S_ISDIR(target.st_mode)) return FileResult::Fail(ErrorText(EISDIR));

  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string temp = FolderFile(FolderOf(path), ".qv-" + std::to_string(random()) + ".tmp");
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FileResult::Fail(ErrorText(errno));
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    int e = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return FileResult::Fail(ErrorText(e));
  }
  if (exists) ::fchmod(fd, target.st_mode & 07777);  // keep the file's permissions
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    return FileResult::Fail(ErrorText(e));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    return FileResult::Fail(ErrorText(e));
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
    if (name.size() <= 8 || name.substr(0, 4) != ".qv-" || name.substr(name.size() - 4) != ".tmp")
      continue;
    const std::string path = FolderFile(folder, name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < minimumAgeSeconds) continue;
    ::unlink(path.c_str());
  }
  ::closedir(dir);
}

FileResult RemoveFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return FileResult::Fail(ErrorText(errno));
  return FileResult::Ok();
}

FileResult CreateEmptyFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return FileResult::Fail(ErrorText(errno));
  ::close(fd);
  return FileResult::Ok();
}

FileResult CopyFileAtomic(const std::string& from, const std::string& to) {
  std::string bytes, error;
  if (!ReadWholeFile(from, bytes, &error)) return FileResult::Fail(error);
  return WriteFileAtomic(to, bytes);
}

}  // namespace qv
