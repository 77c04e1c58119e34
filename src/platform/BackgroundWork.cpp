/*
 * Post feeds a queue that Run empties on the worker thread, and the closures jobs return collect
 * in a second queue for TakeNews. One mutex guards both queues, the flags and current_, but is
 * released while a job, its news or wake_ runs. Stop is final: later posts are dropped.
 */
#include "platform/BackgroundWork.h"

#include <chrono>
#include <utility>

namespace qv {

// thread_ is declared last, so the members Run uses are built before it starts.
BackgroundWork::BackgroundWork(std::function<void()> wake)
    : wake_(std::move(wake)), thread_([this] { Run(); }) {}

BackgroundWork::~BackgroundWork() { Stop(); }

void BackgroundWork::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back({std::move(job)});
  }
  work_.notify_one();
}

void BackgroundWork::TakeNews() {
  std::deque<News> taken;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that news runs unlocked and may itself call Post.
    taken.swap(news_);
  }
  for (News& news : taken)
    if (news) news();
}

void BackgroundWork::CancelAll() {
  std::lock_guard lock(mutex_);
  if (current_) current_->Cancel();
  // A waiting job has no token yet; Run sets one from this flag.
  for (Waiting& waiting : jobs_) waiting.cancelled = true;
}

bool BackgroundWork::Busy() {
  std::lock_guard lock(mutex_);
  return running_ || !jobs_.empty();
}

bool BackgroundWork::WaitIdle(const CancelToken* cancel) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!running_ && jobs_.empty()) return true;
    if (cancel && cancel->Cancelled()) return false;
    // Setting the token notifies nobody, hence the timeout: set 10 ms into a wait, it is seen
    // about 40 ms later.
    idle_.wait_for(lock, std::chrono::milliseconds(50));
  }
}

void BackgroundWork::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && !thread_.joinable()) return;
    stopping_ = true;
    jobs_.clear();
    if (current_) current_->Cancel();
  }
  work_.notify_one();
  // A thread cannot join itself, so Stop called from a job skips the join.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void BackgroundWork::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    Job job = std::move(jobs_.front().job);
    const bool cancelled = jobs_.front().cancelled;
    jobs_.pop_front();
    CancelToken cancel;
    if (cancelled) cancel.Cancel();
    current_ = &cancel;
    running_ = true;
    lock.unlock();
    News news = job(cancel);
    lock.lock();
    const bool told = static_cast<bool>(news) && !stopping_;
    if (told) news_.push_back(std::move(news));
    // The window is woken before the job counts as done: whoever waits for the
    // work to be idle finds the news and its wake-up both there.
    if (told && wake_) {
      lock.unlock();
      wake_();
      lock.lock();
    }
    // Cleared under the lock before the token leaves scope, so CancelAll never reaches a dead one.
    current_ = nullptr;
    running_ = false;
    idle_.notify_all();
  }
  running_ = false;
  idle_.notify_all();
}

}  // namespace qv
