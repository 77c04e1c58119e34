// Profile-file costs, each against its floor in the same run: one key read in a
// 1 MB file (floor: read the file and find the key), a batch of 40 writes (the
// size of one stored page) on a 1 MB file (floor: read it, write the new copy,
// fsync, rename), and one key read in a 100 MB file, where the peak memory counts
// as much as the time (floor: read in blocks and find the key).
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "Floors.h"
#include "platform/Profile.h"

namespace {

// A profile file of stored pages, at least `bytes` long; returns the last page number.
int MakeFile(const std::string& path, size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  int page = 1;
  for (;; ++page) {
    std::string block = "[Page " + std::to_string(page) + "]\r\n";
    for (int f = 28; f <= 33; ++f)
      block += "Page" + std::to_string(page) + "." + std::to_string(f) + "=Some entered text value\r\n";
    block += "[Email Section " + std::to_string(page) + "]\r\nSection=Contact\r\n";
    for (int f = 28; f <= 33; ++f)
      block += "Item" + std::to_string(f) + "=Label: Some entered text value\r\n";
    out << block;
    written += block.size();
    if (written >= bytes) break;
  }
  return page;
}

const std::string& OneMegabyteFile() {
  static bench::TempFolder folder;
  static const std::string path = [] {
    std::string p = folder.File("one.ini");
    MakeFile(p, 1024 * 1024);
    return p;
  }();
  return path;
}

// The floor of a lookup: the key line found after the section line, case as written.
std::string FindInText(std::string_view text, const std::string& section, const std::string& key) {
  size_t s = text.find("[" + section + "]");
  if (s == std::string_view::npos) return {};
  size_t k = text.find("\n" + key + "=", s);
  if (k == std::string_view::npos) return {};
  size_t v = k + key.size() + 2, end = text.find('\r', v);
  return std::string(text.substr(v, end - v));
}

void BM_ReadOneKey(benchmark::State& state) {
  const std::string& file = OneMegabyteFile();
  for (auto _ : state) benchmark::DoNotOptimize(qv::ProfileRead(file, "Page 1500", "Page1500.33"));
}
BENCHMARK(BM_ReadOneKey)->Unit(benchmark::kMicrosecond)->Apply(bench::OnTheWallClock);

void BM_ReadOneKeyFloor(benchmark::State& state) {
  const std::string& file = OneMegabyteFile();
  std::string text;
  for (auto _ : state) {
    bench::ReadAll(file, text);
    benchmark::DoNotOptimize(FindInText(text, "Page 1500", "Page1500.33"));
  }
}
BENCHMARK(BM_ReadOneKeyFloor)->Unit(benchmark::kMicrosecond)->Apply(bench::OnTheWallClock);

std::vector<qv::ProfileEdit> FortyEdits() {
  std::vector<qv::ProfileEdit> edits;
  for (int i = 0; i < 40; ++i)
    edits.push_back({"Page 900", "Page900." + std::to_string(i), "value " + std::to_string(i)});
  return edits;
}

void BM_BatchOf40Writes(benchmark::State& state) {
  const std::string& file = OneMegabyteFile();
  const std::vector<qv::ProfileEdit> edits = FortyEdits();
  for (auto _ : state) benchmark::DoNotOptimize(qv::ProfileWriteBatch(file, edits));
}
BENCHMARK(BM_BatchOf40Writes)->Unit(benchmark::kMillisecond)->Apply(bench::OnTheWallClock);

void BM_BatchOf40WritesFloor(benchmark::State& state) {
  const std::string& file = OneMegabyteFile();
  std::string bytes;
  for (auto _ : state) {
    bench::ReadAll(file, bytes);
    benchmark::DoNotOptimize(bytes.data());
    if (!bench::WriteSyncRename(file, bytes)) state.SkipWithError("cannot replace the file");
  }
}
BENCHMARK(BM_BatchOf40WritesFloor)->Unit(benchmark::kMillisecond)->Apply(bench::OnTheWallClock);

// ---- a lookup in a 100 MB file, in a child process of its own so that its peak
// memory is its own ----

struct ChildRun {
  double seconds = -1;
  double peakMB = -1;
};

long StatusKB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string want = std::string(field) + ":";
  while (std::getline(status, line))
    if (line.compare(0, want.size(), want) == 0) return std::stol(line.substr(want.size()));
  return -1;
}

ChildRun InChild(const std::function<void()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // The peak so far is the parent's; count from here.
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto start = std::chrono::steady_clock::now();
    work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ChildRun run{seconds, static_cast<double>(StatusKB("VmHWM")) / 1024};
    (void)!::write(fds[1], &run, sizeof run);
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildRun run;
  if (::read(fds[0], &run, sizeof run) != sizeof run) run = {};
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return run;
}

struct BigFile {
  bench::TempFolder folder;
  std::string path = folder.File("big.ini");
  std::string section, key;
  BigFile() {
    const int last = MakeFile(path, 100u * 1024 * 1024);
    section = "Page " + std::to_string(last);
    key = "Page" + std::to_string(last) + ".33";
  }
  static const BigFile& Get() {
    static const BigFile file;
    return file;
  }
};

void ReportChild(benchmark::State& state, const std::function<void()>& work) {
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = InChild(work);
    if (run.seconds < 0) state.SkipWithError("the child process failed");
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMB);
  }
  state.counters["peak_MB"] = peak;
}

void BM_LookupIn100MB(benchmark::State& state) {
  const BigFile& big = BigFile::Get();
  ReportChild(state, [&] {
    if (qv::ProfileRead(big.path, big.section, big.key).empty()) std::abort();
  });
}
BENCHMARK(BM_LookupIn100MB)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

// The floor: the file read in 64 kB blocks, each searched for the key line, the
// section line found first.
void BM_LookupIn100MBFloor(benchmark::State& state) {
  const BigFile& big = BigFile::Get();
  ReportChild(state, [&] {
    const int fd = ::open(big.path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string window, buffer(64 * 1024, '\0');
    const std::string header = "[" + big.section + "]", line = "\n" + big.key + "=";
    bool inSection = false, found = false;
    for (ssize_t n; !found && (n = ::read(fd, buffer.data(), buffer.size())) > 0;) {
      window.append(buffer.data(), static_cast<size_t>(n));
      if (!inSection) {
        const size_t at = window.find(header);
        inSection = at != std::string::npos;
        window.erase(0, inSection ? at : window.size() - std::min(window.size(), header.size()));
      }
      if (inSection) found = window.find(line) != std::string::npos;
    }
    ::close(fd);
    if (!found) std::abort();
  });
}
BENCHMARK(BM_LookupIn100MBFloor)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace
