#pragma once
// A large form for the page-step benchmarks: a script of six edit fields a page,
// every page skipped by choice 6, and a scratch store holding the first pages as
// "Next >" leaves them.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>

#include "Floors.h"
#include "model/Program.h"
#include "output/Output.h"
#include "pages/Pages.h"

namespace bench {

inline constexpr int kStartPage = 500;
inline const char* const kLabels[] = {"Name", "Street", "City", "Phone", "Fax", "Mail"};
// The places of EDIT1 to EDIT6 in the main window, as the store's keys carry them.
inline constexpr int kEditNumbers[] = {qv::Index(qv::EditField(1)), qv::Index(qv::EditField(2)),
                                       qv::Index(qv::EditField(3)), qv::Index(qv::EditField(4)),
                                       qv::Index(qv::EditField(5)), qv::Index(qv::EditField(6))};

inline std::string Script(int pages) {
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

// A scratch store holding the first `stored` pages; `padding` bytes of text in
// each value make the store as large as a user's long answers would.
inline std::string Scratch(int stored, size_t padding = 0) {
  const std::string pad(padding, 'x');
  std::string s;
  for (int n = 1; n <= stored; ++n) {
    const std::string p = std::to_string(n);
    s += "[Page " + p + "]\r\n";
    for (int i = 0; i < 6; ++i)
      s += "Page" + p + "." + std::to_string(kEditNumbers[i]) + "=value " + std::to_string(i) + " of " + p +
           pad + "\r\n";
    s += "[Email Section " + p + "]\r\nSection=Section " + p + "\r\n";
    for (int i = 0; i < 6; ++i)
      s += "Item" + std::to_string(kEditNumbers[i]) + "=" + kLabels[i] + ": value " + std::to_string(i) +
           " of " + p + pad + "\r\n";
  }
  return s;
}

struct BigForm {
  TempFolder folder;
  qv::Program program;
  BigForm(int scriptPages, int stored, size_t padding = 0) {
    WriteText(folder.File("QUORVANE.INI"), Script(scriptPages));
    WriteText(folder.File("SCRATCH1.TXT"), Scratch(stored, padding));
    program.programFolder = folder.path.string();
    program.pageCount = static_cast<int16_t>(scriptPages);
    program.recordedChoice = 1;
    // A form script in use was saved a while before the user steps through it; one
    // saved a moment ago is checked byte by byte on every step.
    std::this_thread::sleep_for(std::chrono::seconds(3));
  }
  // One form per shape for every run of a benchmark: the set-up waits above.
  static BigForm& For(int scriptPages, int stored, size_t padding = 0) {
    static std::map<std::tuple<int, int, size_t>, std::unique_ptr<BigForm>> made;
    auto& f = made[{scriptPages, stored, padding}];
    if (!f) f = std::make_unique<BigForm>(scriptPages, stored, padding);
    return *f;
  }
  // Shows the start page with every field filled, as the user leaves it.
  void ShowStartPage() {
    program.currentPage = kStartPage + 1;
    qv::PreviousPage(program);
    for (int k = 1; k <= 6; ++k) program.mainWindow[qv::EditField(k)].text = "typed " + std::to_string(k);
  }
  std::string Store() const { return folder.File("SCRATCH1.TXT"); }
};

// The floor of one page step: the store read once and replaced once (a new copy
// written, flushed to the disk and renamed over it), with nothing parsed.
inline void DurableFloor(benchmark::State& state, const std::string& store) {
  std::string bytes;
  ReadAll(store, bytes);  // the buffer is grown once, as a program reading the store again would keep it
  for (auto _ : state) {
    ReadAll(store, bytes);
    benchmark::DoNotOptimize(bytes.data());
    if (!WriteSyncRename(store, bytes)) state.SkipWithError("cannot replace the store");
  }
}

}  // namespace bench
