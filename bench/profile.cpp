// Profile-file costs on a 1 MB file: one key read, and a batch of 40 writes
// (the size of one stored page) applied with one replace of the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Profile.h"

namespace {

std::string MakeFile() {
  std::string path = (std::filesystem::temp_directory_path() / "quorvane-bench-profile.ini").string();
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  for (int page = 1; written < 1024 * 1024; ++page) {
    std::string block = "[Page " + std::to_string(page) + "]\r\n";
    for (int f = 28; f <= 33; ++f)
      block += "Page" + std::to_string(page) + "." + std::to_string(f) + "=Some entered text value\r\n";
    block += "[Email Section " + std::to_string(page) + "]\r\nSection=Contact\r\n";
    for (int f = 28; f <= 33; ++f)
      block += "Item" + std::to_string(f) + "=Label: Some entered text value\r\n";
    out << block;
    written += block.size();
  }
  return path;
}

void BM_ReadOneKey(benchmark::State& state) {
  std::string file = MakeFile();
  for (auto _ : state) benchmark::DoNotOptimize(qv::ProfileRead(file, "Page 1500", "Page1500.33"));
}
BENCHMARK(BM_ReadOneKey)->Unit(benchmark::kMicrosecond);

void BM_BatchOf40Writes(benchmark::State& state) {
  std::string file = MakeFile();
  std::vector<qv::ProfileEdit> edits;
  for (int i = 0; i < 40; ++i)
    edits.push_back({"Page 900", "Page900." + std::to_string(i), "value " + std::to_string(i)});
  for (auto _ : state) benchmark::DoNotOptimize(qv::ProfileWriteBatch(file, edits));
}
BENCHMARK(BM_BatchOf40Writes)->Unit(benchmark::kMillisecond);

}  // namespace
