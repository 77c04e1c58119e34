// A click on "Next >" and on "< Back" as the window delivers it: through the
// event handler, which runs the step and then tells the status bar where the user
// is ("Page n of m"). Against the durable floor of a step: the store read once and
// replaced once (write, fsync, rename, fsync of the folder). Shapes: 1,000 script
// pages with all of them stored, 10,000 with one stored, and the largest form the
// page numbers allow with every page stored.
#include <benchmark/benchmark.h>

#include <string>

#include "BigForm.h"
#include "events/Events.h"

namespace {

using bench::BigForm;

BigForm& FormFor(const benchmark::State& state) {
  return BigForm::For(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

void Click(benchmark::State& state, qv::MainControl button, int pageAfter) {
  BigForm& f = FormFor(state);
  long faults = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.ShowStartPage();
    const long before = bench::PageFaults();
    state.ResumeTiming();
    qv::OnMainClick(f.program, button);
    benchmark::DoNotOptimize(f.program.currentPage);
    faults += bench::PageFaults() - before;
  }
  if (f.program.currentPage != pageAfter) state.SkipWithError("did not move to the page expected");
  if (f.program.pageStatus.rfind("Page ", 0) != 0) state.SkipWithError("the status bar tells no page");
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
  state.counters["store_kB"] = static_cast<double>(std::filesystem::file_size(f.Store())) / 1024;
}

void BM_NextClick(benchmark::State& state) {
  Click(state, qv::MainControl::NextButton, bench::kStartPage + 1);
}
void BM_BackClick(benchmark::State& state) {
  Click(state, qv::MainControl::BackButton, bench::kStartPage - 1);
}

void BM_ClickFloor(benchmark::State& state) {
  BigForm& f = FormFor(state);
  f.ShowStartPage();
  qv::NextPage(f.program, qv::NoProgress());  // the store holds the start page, as after a click
  bench::DurableFloor(state, f.Store());
}

void Shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"script_pages", "stored"});
  b->Args({1000, 1000})->Args({10000, 1})->Args({32767, 32767});
  b->Unit(benchmark::kMillisecond);
  bench::OnTheWallClock(b);
}

BENCHMARK(BM_NextClick)->Apply(Shapes);
BENCHMARK(BM_BackClick)->Apply(Shapes);
BENCHMARK(BM_ClickFloor)->Apply(Shapes);

}  // namespace
