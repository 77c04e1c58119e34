#pragma once
// The floors the benchmarks are measured against: the least any program must do
// for the same result, written with plain system calls so that nothing of the
// code under test hides in them.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Times that wait on the disk vary from run to run on a shared machine: each
// benchmark is timed by the clock on the wall and, run with repetitions, also
// gives its fastest run, which is the least disturbed one.
inline void OnTheWallClock(benchmark::internal::Benchmark* b) {
  b->UseRealTime();
  b->ComputeStatistics("min",
                       [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The whole file in memory with one read, into a buffer the caller keeps from one
// run to the next (a new buffer of a megabyte each time would cost page faults).
inline void ReadAll(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
}

inline std::string ReadAll(const std::string& path) {
  std::string bytes;
  ReadAll(path, bytes);
  return bytes;
}

// Replaces the file with new bytes as a careful program must: a temporary file
// beside it, written, flushed to the disk, renamed over the old one, and the
// folder flushed so that the rename itself survives a power cut.
inline bool WriteSyncRename(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".floor-tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ok = ::fsync(dir) == 0 && ok;
    ::close(dir);
  }
  return ok;
}

// Page faults of the process so far, minor and major: a step that maps fresh memory
// for its buffers shows here however fast the machine.
inline long PageFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

// A fresh folder under the temporary folder, removed with the object.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    path =
        std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(std::string_view name) const { return (path / name).string(); }
};

inline void WriteText(const std::string& path, std::string_view text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

}  // namespace bench
