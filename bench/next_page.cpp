// One "Next >" on a large form: validation, storing the page, the skip rule and
// setting up the next page, against its floor: reading the store and replacing it
// with one page's values (write, fsync, rename). A step should cost about its
// floor whatever the size of the script: 1,000 script pages with 1, 100 or 1,000
// pages stored, and 10,000 script pages with one page stored.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "Floors.h"
#include "model/Program.h"
#include "output/Output.h"
#include "pages/Pages.h"

namespace {

constexpr int kStartPage = 500;
const char* const kLabels[] = {"Name", "Street", "City", "Phone", "Fax", "Mail"};
// The places of EDIT1 to EDIT6 in the main window, as the store's keys carry them.
constexpr int kEditNumbers[] = {qv::Index(qv::EditField(1)), qv::Index(qv::EditField(2)),
                                qv::Index(qv::EditField(3)), qv::Index(qv::EditField(4)),
                                qv::Index(qv::EditField(5)), qv::Index(qv::EditField(6))};

std::string Script(int pages) {
  std::string s =
      "[Script]\r\nFormTitle=Bench\r\nPageBitmap=p.bmp\r\nTitleBitmap=t.bmp\r\n"
      "TotalPages=" +
      std::to_string(pages) + "\r\nAlias=Desk\r\n";
  for (int n = 1; n <= pages; ++n) {
    const std::string p = std::to_string(n);
    s += "I" + p + "=Page " + p + " of the form: please fill in every field.\r\n";
    s += "F" + p + "FIELD=EDITS, Section " + p + "\r\n";
    s += "F" + p + "SWITCH=1,2,3,4,5,6\r\n";
    s += "F" + p + "LABELS=*Name,Street,City,Phone,Fax,Mail\r\n";
    s += "F" + p + "SKIP=6\r\n";
  }
  s += "[Settings]\r\nTotalAutoFill=3\r\nAF1=Name, Ann\r\nAF2=City, Leeds\r\nAF3=Mail, ann@example.org\r\n";
  return s;
}

// A scratch store holding the first `stored` pages as "Next >" leaves them.
std::string Scratch(int stored) {
  std::string s;
  for (int n = 1; n <= stored; ++n) {
    const std::string p = std::to_string(n);
    s += "[Page " + p + "]\r\n";
    for (int i = 0; i < 6; ++i)
      s += "Page" + p + "." + std::to_string(kEditNumbers[i]) + "=value " + std::to_string(i) + " of " + p +
           "\r\n";
    s += "[Email Section " + p + "]\r\nSection=Section " + p + "\r\n";
    for (int i = 0; i < 6; ++i)
      s += "Item" + std::to_string(kEditNumbers[i]) + "=" + kLabels[i] + ": value " + std::to_string(i) +
           " of " + p + "\r\n";
  }
  return s;
}

struct Fixture {
  bench::TempFolder folder;
  qv::Program program;
  Fixture(int scriptPages, int stored) {
    bench::WriteText(folder.File("QUORVANE.INI"), Script(scriptPages));
    bench::WriteText(folder.File("SCRATCH1.TXT"), Scratch(stored));
    program.programFolder = folder.path.string();
    program.pageCount = static_cast<int16_t>(scriptPages);
    program.recordedChoice = 1;
    // A form script in use was saved a while before the user steps through it; one
    // saved a moment ago is checked byte by byte on every step.
    std::this_thread::sleep_for(std::chrono::seconds(3));
  }
  // One fixture per shape for every run of a benchmark: the set-up waits above.
  static Fixture& For(int scriptPages, int stored) {
    static std::map<std::pair<int, int>, std::unique_ptr<Fixture>> made;
    auto& f = made[{scriptPages, stored}];
    if (!f) f = std::make_unique<Fixture>(scriptPages, stored);
    return *f;
  }
  // Shows the start page with every field filled, as the user leaves it.
  void ShowStartPage() {
    program.currentPage = kStartPage + 1;
    qv::PreviousPage(program);
    for (int k = 1; k <= 6; ++k) program.mainWindow[qv::EditField(k)].text = "typed " + std::to_string(k);
  }
};

void BM_NextPage(benchmark::State& state) {
  Fixture& f = Fixture::For(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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
  Fixture& f = Fixture::For(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  f.ShowStartPage();
  qv::NextPage(f.program, qv::NoProgress());  // the store holds the start page, as in the step above
  const std::string store = f.folder.File("SCRATCH1.TXT");
  std::string bytes;
  for (auto _ : state) {
    bench::ReadAll(store, bytes);
    benchmark::DoNotOptimize(bytes.data());
    if (!bench::WriteSyncRename(store, bytes)) state.SkipWithError("cannot replace the store");
  }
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
