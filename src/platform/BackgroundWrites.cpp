/*
 * Write and Remove file a request under its path in pending_ and wake the thread, whose loop in
 * Run takes one out at a time and does the disk work with the mutex released. Flush waits on idle_
 * for the loop to run dry. The destructor sets stopping_ and joins.
 */
#include "platform/BackgroundWrites.h"

#include <utility>

namespace qv {

// The thread starts at once and uses the other members, so thread_ has to stay the last one
// declared.
BackgroundWrites::BackgroundWrites() : thread_([this] { Run(); }) {}

BackgroundWrites::~BackgroundWrites() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackgroundWrites::Write(const std::string& path, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    pending_[path] = std::move(bytes);
  }
  wake_.notify_one();
}

void BackgroundWrites::Remove(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    pending_[path] = std::nullopt;
  }
  wake_.notify_one();
}

void BackgroundWrites::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

std::optional<FileResult> BackgroundWrites::LastFailure(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = failures_.find(path);
  if (it == failures_.end()) return std::nullopt;
  return it->second;
}

void BackgroundWrites::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) {
      // Stopping ends the loop only once pending_ is empty, so requests already filed are still
      // carried out.
      if (stopping_) return;
      continue;
    }
    auto first = pending_.begin();
    const std::string path = first->first;
    std::optional<std::string> bytes = std::move(first->second);
    pending_.erase(first);
    // Set before the mutex is released: pending_ may now be empty while the write is still
    // running, and Flush must not return yet.
    busy_ = true;
    lock.unlock();
    FileResult done = bytes ? WriteFileAtomic(path, *bytes, Durability::Full) : FileResult::Ok();
    if (!bytes) (void)RemoveFile(path);
    lock.lock();
    busy_ = false;
    if (done)
      failures_.erase(path);
    else
      failures_[path] = std::move(done);
    if (pending_.empty()) idle_.notify_all();
  }
}

}  // namespace qv
