// Work the window never waits for: jobs in the order handed over, their news taken
// on the window's thread, and Cancel reaching the job running and those waiting.
#include "platform/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

TEST(BackgroundWork, RunsJobsInTurnAndLeavesTheirNewsForTheCallersThread) {
  std::atomic<int> wakes{0};
  BackgroundWork work([&] { ++wakes; });
  std::vector<std::string> told;
  const std::thread::id caller = std::this_thread::get_id();
  for (const char* name : {"first", "second", "third"})
    work.Post([&, name](CancelToken&) -> BackgroundWork::News {
      if (std::string(name) == "second") return {};  // a job with nothing to tell
      return [&, name] {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        told.push_back(name);
      };
    });
  ASSERT_TRUE(work.WaitIdle());
  EXPECT_TRUE(told.empty()) << "news waits until it is taken";
  work.TakeNews();
  EXPECT_EQ(told, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(wakes.load(), 2);
}

TEST(BackgroundWork, CancelReachesTheRunningJobAndThoseWaitingAndStopEndsTheThread) {
  BackgroundWork work;
  std::atomic<bool> started{false};
  std::vector<bool> cancelledAtStart;
  // The first job runs until it is told to stop, as a send to a silent server would.
  work.Post([&](CancelToken& cancel) -> BackgroundWork::News {
    started = true;
    while (!cancel.Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    cancelledAtStart.push_back(true);
    return {};
  });
  work.Post([&](CancelToken& cancel) -> BackgroundWork::News {
    cancelledAtStart.push_back(cancel.Cancelled());
    return {};
  });
  while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(work.Busy());
  CancelToken gaveUp;
  gaveUp.Cancel();
  EXPECT_FALSE(work.WaitIdle(&gaveUp)) << "a wait the caller gave up on ends at once";
  work.CancelAll();
  ASSERT_TRUE(work.WaitIdle());
  EXPECT_EQ(cancelledAtStart, (std::vector<bool>{true, true}));

  bool ranAfterStop = false;
  work.Post([&](CancelToken& cancel) -> BackgroundWork::News {
    while (!cancel.Cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return {};
  });
  work.Post([&](CancelToken&) -> BackgroundWork::News {
    ranAfterStop = true;
    return {};
  });
  work.Stop();
  EXPECT_FALSE(ranAfterStop) << "the jobs waiting are dropped";
  work.Post([&](CancelToken&) -> BackgroundWork::News {
    ranAfterStop = true;
    return {};
  });
  EXPECT_FALSE(work.Busy());
  EXPECT_FALSE(ranAfterStop);
}

}  // namespace
}  // namespace qv
