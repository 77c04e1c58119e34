// ComposeFormText over forms of 100, 1,000, 10,000 and 32,767 filled pages, and
// of 10,000 pages with long answers (a 40 MB store), against its floor: the store
// read once and the form text written once (fsync, rename).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "Floors.h"
#include "model/Program.h"
#include "output/Output.h"
#include "store/Scratch.h"

namespace {

class BenchClock : public qv::Clock {
 public:
  std::chrono::system_clock::time_point Now() override { return {}; }
  std::string GeneralDate(std::chrono::system_clock::time_point) override { return "3/5/97 10:20:30 AM"; }
};

struct Form {
  std::filesystem::path folder;
  BenchClock clock;
  qv::Program program;

  // `padding` characters of text lengthen every answer.
  Form(int pages, size_t padding) {
    folder =
        std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    program.programFolder = folder.string();
    program.clock = &clock;
    program.mainWindow.caption = "Service Request";
    program.pageCount = static_cast<int16_t>(pages);
    // Every page filled as a page of text fields: a section and six items,
    // plus the empty items of the other field kinds a real page leaves.
    std::vector<qv::ProfileEdit> edits;
    for (int p = 1; p <= pages; ++p) {
      std::string section = "Email Section " + std::to_string(p);
      edits.push_back({section, "Section", "Order details " + std::to_string(p)});
      for (int i = 28; i <= 33; ++i)
        edits.push_back({section, "Item" + std::to_string(i),
                         "Field " + std::to_string(i) + ": value on page " + std::to_string(p) +
                             std::string(padding, 'x')});
      for (int i = 19; i <= 24; ++i) edits.push_back({section, "Item" + std::to_string(i), ""});
    }
    if (!qv::WriteScratchBatch(program, edits)) std::abort();  // nothing to measure without it
  }
  ~Form() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_ComposeFormText(benchmark::State& state) {
  // pageCount is a 16-bit value; 32,767 pages fit.
  Form form(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
  size_t size = 0;
  for (auto _ : state) {
    std::string body = qv::ComposeFormText(form.program);
    size = body.size();
    benchmark::DoNotOptimize(body);
  }
  state.counters["body_bytes"] = static_cast<double>(size);
  state.counters["store_MB"] =
      static_cast<double>(std::filesystem::file_size(qv::ScratchPath(form.program))) / 1e6;
}

// The floor: the store read once, and a text of the composed size written once
// with fsync and rename.
void BM_ComposeFloor(benchmark::State& state) {
  Form form(static_cast<int>(state.range(0)), static_cast<size_t>(state.range(1)));
  const std::string text = qv::ComposeFormText(form.program);
  const std::string store = qv::ScratchPath(form.program), out = qv::FormTextPath(form.program);
  std::string bytes;
  for (auto _ : state) {
    bench::ReadAll(store, bytes);
    benchmark::DoNotOptimize(bytes.data());
    if (!bench::WriteSyncRename(out, text)) state.SkipWithError("cannot write the form text");
  }
}

void Shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"pages", "padding"});
  b->Args({100, 0})->Args({1000, 0})->Args({10000, 0})->Args({32767, 0})->Args({10000, 650});
  b->Unit(benchmark::kMillisecond);
  bench::OnTheWallClock(b);
}

BENCHMARK(BM_ComposeFloor)->Apply(Shapes);
BENCHMARK(BM_ComposeFormText)->Apply(Shapes);

}  // namespace
