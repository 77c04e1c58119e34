// quorvane --check over forms of 1,000, 4,000 and 16,000 pages, against its floor:
// the script read once and split into its lines. The forms record a choice every
// third page and skip pages by it, so that every skip list is checked against the
// pages before it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ostream>
#include <streambuf>
#include <string>

#include "Floors.h"
#include "check/FormCheck.h"

namespace {

std::string LargeForm(int pages) {
  std::string s = "[Script]\r\nFormTitle=Large\r\nPageBitmap=page.png\r\nTitleBitmap=title.png\r\n";
  s += "TotalPages=" + std::to_string(pages) + "\r\nAlias=desk@example.org\r\n";
  for (int p = 1; p <= pages; ++p) {
    const std::string n = std::to_string(p);
    s += "I" + n + "=Step " + n + " of the request.\r\n";
    switch (p % 3) {
      case 1:
        s += "F" + n + "FIELD=RADIOS, Choose\r\nF" + n + "SWITCH=1,2,3\r\nF" + n + "LABELS=A,B,C\r\nF" + n +
             "SMARTRADIO=RECORD\r\n";
        break;
      case 2:
        s += "F" + n + "FIELD=EDITS, Details\r\nF" + n + "SWITCH=1,2\r\nF" + n + "LABELS=*Name,Phone\r\nF" +
             n + "SKIP=2\r\n";
        break;
      default:
        s += "F" + n + "FIELD=SCROLL, Notes\r\nF" + n + "SWITCH=1\r\nF" + n + "LABELS=Notes\r\n";
    }
  }
  return s;
}

// Findings are counted, not kept: the output is what a terminal would take.
class CountingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct FormFile {
  bench::TempFolder folder;
  std::string path;
  explicit FormFile(int pages) : path(folder.File("large.qvm")) {
    bench::WriteText(path, LargeForm(pages));
    bench::WriteText(folder.File("page.png"), "\x89PNG\r\n\x1A\n");
    bench::WriteText(folder.File("title.png"), "\x89PNG\r\n\x1A\n");
  }
};

void BM_CheckForm(benchmark::State& state) {
  const FormFile form(static_cast<int>(state.range(0)));
  CountingBuffer sink;
  std::ostream out(&sink);
  int status = 0;
  for (auto _ : state) status = qv::check::RunCheck({form.path}, out);
  if (status != 0) state.SkipWithError("the large form has errors");
  state.SetComplexityN(state.range(0));
}

void BM_CheckFloor(benchmark::State& state) {
  const FormFile form(static_cast<int>(state.range(0)));
  std::string bytes;
  for (auto _ : state) {
    bench::ReadAll(form.path, bytes);
    benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CheckFloor)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->Apply(bench::OnTheWallClock);

BENCHMARK(BM_CheckForm)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN)
    ->Apply(bench::OnTheWallClock);

}  // namespace
