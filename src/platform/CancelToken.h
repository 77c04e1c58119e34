#pragma once
// A request to stop long work. The window's thread sets it when the user presses
// Cancel; the work, on a thread of its own, looks at it between its waits, which
// are kept short so that it ends soon after.
#include <atomic>

namespace qv {

class CancelToken {
 public:
  void Cancel() { cancelled_.store(true, std::memory_order_release); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace qv
