// One "Next >" on a large form: validation, storing the page, the skip rule and
// setting up the next page, against its floor: reading the store and replacing it
// with one page's values (write, fsync, rename). A step should cost about its
// floor whatever the size of the script: 1,000 script pages with 1, 100 or 1,000
// pages stored, and 10,000 script pages with one page stored.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BigForm.h"

namespace {

using bench::BigForm;
using bench::kStartPage;

void BM_NextPage(benchmark::State& state) {
  BigForm& f = BigForm::For(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    state.PauseTiming();
    f.ShowStartPage();
    state.ResumeTiming();
    qv::NextPage(f.program, qv::NoProgress());
    benchmark::DoNotOptimize(f.program.currentPage);
  }
  if (f.program.currentPage != kStartPage + 1) state.SkipWithError("did not move to the next page");
  state.counters["store_kB"] =
      static_cast<double>(std::filesystem::file_size(f.folder.File("SCRATCH1.TXT"))) / 1024;
}

// The floor for the step above: the store read once and replaced once (a new copy
// written, flushed to the disk and renamed over it), with nothing parsed.
void BM_NextPageFloor(benchmark::State& state) {
  BigForm& f = BigForm::For(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  f.ShowStartPage();
  qv::NextPage(f.program, qv::NoProgress());  // the store holds the start page, as in the step above
  bench::DurableFloor(state, f.Store());
}

void Shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"script_pages", "stored"});
  b->Args({1000, 1})->Args({1000, 100})->Args({1000, 1000})->Args({10000, 1});
  b->Unit(benchmark::kMillisecond);
  bench::OnTheWallClock(b);
}

BENCHMARK(BM_NextPage)->Apply(Shapes);
BENCHMARK(BM_NextPageFloor)->Apply(Shapes);

}  // namespace
