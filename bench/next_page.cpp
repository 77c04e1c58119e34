// One "Next >" on a 1,000-page form whose scratch store already holds many pages:
// validation, saving the page, the skip rule, and setting up the next page.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "pages/Pages.h"
#include "store/Scratch.h"
#include "shell/Program.h"

namespace {

constexpr int kPages = 1000;
constexpr int kStartPage = 500;
const char* const kLabels[] = {"Name", "Street", "City", "Phone", "Fax", "Mail"};
// The places of EDIT1 to EDIT6 in the main window, as the store's keys carry them.
constexpr int kEditNumbers[] = {qv::Index(qv::EditField(1)), qv::Index(qv::EditField(2)),
                                qv::Index(qv::EditField(3)), qv::Index(qv::EditField(4)),
                                qv::Index(qv::EditField(5)), qv::Index(qv::EditField(6))};

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string Script() {
  std::string s = "[Script]\r\nFormTitle=Bench\r\nPageBitmap=p.bmp\r\nTitleBitmap=t.bmp\r\n"
                  "TotalPages=" + std::to_string(kPages) + "\r\nAlias=Desk\r\n";
  for (int n = 1; n <= kPages; ++n) {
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
      s += "Page" + p + "." + std::to_string(kEditNumbers[i]) + "=value " + std::to_string(i) + " of " + p + "\r\n";
    s += "[Email Section " + p + "]\r\nSection=Section " + p + "\r\n";
    for (int i = 0; i < 6; ++i)
      s += "Item" + std::to_string(kEditNumbers[i]) + "=" + kLabels[i] + ": value " + std::to_string(i) +
           " of " + p + "\r\n";
  }
  return s;
}

struct Fixture {
  std::filesystem::path folder;
  qv::Program program;
  explicit Fixture(int stored) {
    std::random_device rd;
    folder = std::filesystem::temp_directory_path() / ("quorvane-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(folder);
    WriteText(folder / "QUORVANE.INI", Script());
    WriteText(folder / "SCRATCH1.TXT", Scratch(stored));
    program.programFolder = folder.string();
    program.PageCount = kPages;
    program.RecordedChoice = 1;
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Shows the start page with every field filled, as the user leaves it.
  void ShowStartPage() {
    program.CurrentPage = kStartPage + 1;
    qv::PreviousPage(program);
    for (int k = 1; k <= 6; ++k) program.frmMain[qv::EditField(k)].text = "typed " + std::to_string(k);
  }
};

void BM_NextPage(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    f.ShowStartPage();
    state.ResumeTiming();
    qv::NextPage(f.program);
    benchmark::DoNotOptimize(f.program.CurrentPage);
  }
  if (f.program.CurrentPage != kStartPage + 1) state.SkipWithError("did not move to the next page");
  state.counters["scratch_kB"] = static_cast<double>(std::filesystem::file_size(f.folder / "SCRATCH1.TXT")) / 1024;
}

// The floor for the step above: reading the scratch store once and rewriting it
// once with one page's keys. NextPage less this is what the page engine adds.
void BM_ScratchReadAndRewrite(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)));
  const std::string p = std::to_string(kStartPage);
  std::vector<qv::ProfileEdit> edits;
  for (int i = 0; i < 6; ++i) {
    const std::string n = std::to_string(kEditNumbers[i]);
    edits.push_back({"Page " + p, "Page" + p + "." + n, "typed " + std::to_string(i)});
    if (i == 0) edits.push_back({"Email Section " + p, "Section", "Section " + p});
    edits.push_back({"Email Section " + p, "Item" + n, std::string(kLabels[i]) + ": typed"});
  }
  for (auto _ : state) {
    qv::WriteScratchBatch(f.program, edits);
    const qv::ScratchSnapshot store = qv::ScratchSnapshot::Load(f.program);
    benchmark::DoNotOptimize(store.Read("Page " + p, "Page" + p + "." + std::to_string(kEditNumbers[0])));
  }
}

BENCHMARK(BM_NextPage)->Arg(1)->Arg(100)->Arg(kPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScratchReadAndRewrite)->Arg(1)->Arg(100)->Arg(kPages)->Unit(benchmark::kMillisecond);

}  // namespace
