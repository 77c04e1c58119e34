#pragma once
// Work on a thread of its own that the window never waits for: jobs run one at a
// time, in the order they were handed over. A job sees only what it was given and
// its CancelToken; what its outcome means for the program is a task it returns,
// which the window's thread runs when it takes the news (TakeNews). The thread
// that has news wakes the window through the function given at construction.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/CancelToken.h"

namespace qv {

class BackgroundWork {
 public:
  // What a job leaves for the window's thread; empty: nothing.
  using News = std::function<void()>;
  using Job = std::function<News(CancelToken&)>;

  // `wake` is called on the worker's thread each time a job has left news.
  explicit BackgroundWork(std::function<void()> wake = {});
  // Stop(): an exit never waits on a job longer than it takes to notice Cancel.
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Queues a job; ignored once stopped.
  void Post(Job job);
  // Runs, on the calling (window's) thread, the news jobs have left, oldest first.
  void TakeNews();
  // Asks the job running now to stop, and those waiting to start stopped (they
  // still run, to leave their news, with their token set).
  void CancelAll();
  // Whether a job runs or waits.
  bool Busy();
  // Waits until no job runs or waits, or until `cancel` is set (looked at every
  // 50 ms); true when idle.
  bool WaitIdle(const CancelToken* cancel = nullptr);
  // Cancels the running job, drops those waiting and ends the thread.
  void Stop();

 private:
  void Run();

  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable work_, idle_;
  struct Waiting {
    Job job;
    bool cancelled = false;
  };
  std::deque<Waiting> jobs_;
  std::deque<News> news_;
  CancelToken* current_ = nullptr;  // the running job's token
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qv
