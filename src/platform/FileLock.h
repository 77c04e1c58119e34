#pragma once
// An exclusive lock on a file, held while the object lives. The system drops it
// when the process ends in any way, so a crash never leaves a stale lock behind.
#include <string>

#include "platform/FileOps.h"

namespace qv {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock without waiting, creating the file when it is missing. An empty
  // lock when another process holds it (error's kind is Busy) or the file cannot be
  // opened (error says why).
  static FileLock TryLock(const std::string& path, FileResult* error = nullptr);
  bool held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace qv
