// A click on "Next >" with a scratch store of 1, 13 and 40 MB (a long form with
// long answers), against the durable floor of a step: the store read once and
// replaced once. A step should cost about its floor in CPU at every size the
// program accepts, and should not map fresh memory each time: the page faults per
// step are counted beside the times.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BigForm.h"
#include "events/Events.h"

namespace {

using bench::BigForm;

BigForm& FormFor(const benchmark::State& state) {
  return BigForm::For(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                      static_cast<size_t>(state.range(2)));
}

void Counters(benchmark::State& state, const BigForm& f, long faults) {
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
  state.counters["store_MB"] = static_cast<double>(std::filesystem::file_size(f.Store())) / 1e6;
}

void BM_StoreStep(benchmark::State& state) {
  BigForm& f = FormFor(state);
  long faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.ShowStartPage();
    const long before = bench::PageFaults();
    state.ResumeTiming();
    qv::OnMainClick(f.program, qv::MainControl::NextButton);
    benchmark::DoNotOptimize(f.program.currentPage);
    faults += bench::PageFaults() - before;
  }
  if (f.program.currentPage != bench::kStartPage + 1) state.SkipWithError("did not move to the next page");
  Counters(state, f, faults);
}

void BM_StoreStepFloor(benchmark::State& state) {
  BigForm& f = FormFor(state);
  f.ShowStartPage();
  qv::NextPage(f.program, qv::NoProgress());  // the store holds the start page, as after a click
  const long before = bench::PageFaults();
  bench::DurableFloor(state, f.Store());
  Counters(state, f, bench::PageFaults() - before);
}

// script pages, stored pages, padding of each stored value
void Sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"script_pages", "stored", "padding"});
  b->Args({1000, 1000, 52})->Args({32767, 32767, 0})->Args({32767, 32767, 68});
  b->Unit(benchmark::kMillisecond);
  bench::OnTheWallClock(b);
}

BENCHMARK(BM_StoreStep)->Apply(Sizes);
BENCHMARK(BM_StoreStepFloor)->Apply(Sizes);

}  // namespace
