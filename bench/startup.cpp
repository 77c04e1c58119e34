// Start-up of the program against a Qt Widgets hello-world built the same way:
// each runs on the offscreen platform until its window is up and idle, then is
// ended. The time is the CPU time the process used (so the splash pause, which
// only waits, does not count); peak memory and the shared libraries loaded are
// given beside it.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Floors.h"

namespace {

struct Run {
  double cpuSeconds = -1;
  double peakMB = 0;
  int libraries = 0;
};

int SharedLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const size_t slash = line.find('/');
    if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
      found.insert(line.substr(slash));
  }
  return static_cast<int>(found.size());
}

// Starts the program in its folder, lets it come up, ends it and takes its usage.
Run Measure(const std::string& program, std::chrono::milliseconds settle) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string folder = std::filesystem::path(program).parent_path().string();
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  Run run;
  std::this_thread::sleep_for(settle);
  run.libraries = SharedLibraries(pid);
  ::kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFSIGNALED(status))
    return run;  // it ended on its own: failed
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024;
  return run;
}

void Report(benchmark::State& state, const std::string& program) {
  Run last;
  for (auto _ : state) {
    // The splash window stays 1.5 s; the program is idle well after 3 s.
    last = Measure(program, std::chrono::milliseconds(3500));
    if (last.cpuSeconds < 0) state.SkipWithError(("did not come up: " + program).c_str());
    state.SetIterationTime(last.cpuSeconds);
  }
  state.counters["peak_MB"] = last.peakMB;
  state.counters["libraries"] = last.libraries;
}

// The program runs from a folder of its own, portable, with the bundled form, so
// that no run leaves its store behind in the build folder.
const std::string& ProgramCopy() {
  static bench::TempFolder folder;
  static const std::string path = [] {
    namespace fs = std::filesystem;
    fs::copy(QUORVANE_EXAMPLES_DIR, folder.path, fs::copy_options::recursive);
    fs::copy_file(QUORVANE_PROGRAM, folder.path / "quorvane");
    // The windows come from the module beside the program.
    fs::copy_file(fs::path(QUORVANE_PROGRAM).parent_path() / "libquorvane_window.so",
                  folder.path / "libquorvane_window.so");
    return (folder.path / "quorvane").string();
  }();
  return path;
}

void BM_StartUp(benchmark::State& state) { Report(state, ProgramCopy()); }
BENCHMARK(BM_StartUp)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

void BM_StartUpFloor(benchmark::State& state) { Report(state, QUORVANE_HELLO_PROGRAM); }
BENCHMARK(BM_StartUpFloor)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

// The program and the floor in turn, so that both see the same state of a shared
// machine. The time is the program's; "ratio" is the median of program / floor over
// the pairs, which a pair hit by a busy neighbour does not move ("ratio_mean" is
// their mean), and "ratio_of_mins" compares the best run of each.
void BM_StartUpInTurnWithFloor(benchmark::State& state) {
  std::vector<double> ratios, programs, floors;
  for (auto _ : state) {
    const Run program = Measure(ProgramCopy(), std::chrono::milliseconds(3500));
    const Run floor = Measure(QUORVANE_HELLO_PROGRAM, std::chrono::milliseconds(3500));
    if (program.cpuSeconds < 0 || floor.cpuSeconds <= 0) {
      state.SkipWithError("a program did not come up");
      break;
    }
    state.SetIterationTime(program.cpuSeconds);
    ratios.push_back(program.cpuSeconds / floor.cpuSeconds);
    programs.push_back(program.cpuSeconds);
    floors.push_back(floor.cpuSeconds);
  }
  if (ratios.empty()) return;
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  };
  double sum = 0;
  for (double r : ratios) sum += r;
  state.counters["ratio"] = median(ratios);
  state.counters["ratio_mean"] = sum / static_cast<double>(ratios.size());
  state.counters["ratio_of_mins"] =
      *std::min_element(programs.begin(), programs.end()) / *std::min_element(floors.begin(), floors.end());
  state.counters["floor_ms"] = median(floors) * 1000;
}
BENCHMARK(BM_StartUpInTurnWithFloor)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
