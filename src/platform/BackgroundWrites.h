#pragma once
// Files written on a thread of their own, so that the window's thread never waits
// for the disk. The caller hands over plain bytes; for each path only the newest
// request counts, so a file that changes faster than the disk takes it is written
// with its latest bytes and never with a stale one after a newer.
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/FileOps.h"

namespace qv {

class BackgroundWrites {
 public:
  BackgroundWrites();
  // Carries out what was handed over before it returns.
  ~BackgroundWrites();
  BackgroundWrites(const BackgroundWrites&) = delete;
  BackgroundWrites& operator=(const BackgroundWrites&) = delete;

  // Replaces the file atomically and durably (WriteFileAtomic, Durability::Full).
  void Write(const std::string& path, std::string bytes);
  // Deletes the file; one that is not there is no failure.
  void Remove(const std::string& path);
  // Waits until every request handed over so far has been carried out.
  void Flush();
  // The failure of the last write that failed, if it has not been followed by a
  // write to the same path that succeeded.
  std::optional<FileResult> LastFailure(const std::string& path);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  // Path -> the bytes to write, or nothing to delete it.
  std::map<std::string, std::optional<std::string>> pending_;
  std::map<std::string, FileResult> failures_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qv
