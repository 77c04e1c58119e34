#pragma once
// A FakeUi that also notes what the progress window shows each time pending
// events run (the moments the real window repaints); and the kit's printer.
#include <deque>
#include <string>
#include <vector>

#include "support/FakePrinter.h"
#include "support/TestProgram.h"

namespace qv::test {

class RecordingUi : public FakeUi {
 public:
  explicit RecordingUi(Program& program) : program_(program) {}

  std::vector<int> barValues;         // the bar's value at each DoEvents while open
  std::vector<std::string> statuses;  // the status line at each DoEvents while open
  bool mainEnabledAtMessage = false;
  bool progressLoadedAtMessage = true;
  std::string statusAtMessage = "?";

  void DoEvents() override {
    FakeUi::DoEvents();
    if (!program_.progressWindow.loaded) return;
    barValues.push_back(program_.progressWindow[ProgressControl::ProgressBar].value);
    const std::string& status = program_.progressWindow[ProgressControl::StatusText].caption;
    if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
  }
  void MessageBox(const std::string& prompt) override {
    mainEnabledAtMessage = program_.mainWindow.enabled;
    progressLoadedAtMessage = program_.progressWindow.loaded;
    statusAtMessage = program_.progressWindow[ProgressControl::StatusText].caption;
    FakeUi::MessageBox(prompt);
  }

  // Consecutive equal values folded into one.
  std::vector<int> DistinctBarValues() const {
    std::vector<int> out;
    for (int v : barValues)
      if (out.empty() || out.back() != v) out.push_back(v);
    return out;
  }

 private:
  Program& program_;
};

}  // namespace qv::test
