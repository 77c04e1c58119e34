#pragma once
// A FakeUi that also notes what the progress window shows each time pending
// events run (the moments the real window repaints), and the windows' state when
// a message comes up.
#include <string>
#include <string_view>
#include <vector>

#include "model/WindowModels.h"
#include "support/FakeUi.h"

namespace qv::test {

class RecordingUi : public FakeUi {
 public:
  explicit RecordingUi(const WindowModels& windows) : windows_(windows) {}

  std::vector<int> barValues;         // the bar's value at each DoEvents while open
  std::vector<std::string> statuses;  // the status line at each DoEvents while open, repeats folded
  bool mainEnabledAtMessage = false;
  bool progressLoadedAtMessage = true;
  std::string statusAtMessage = "?";

  void DoEvents() override;
  void MessageBox(const std::string& prompt, MessageKind kind) override;

  // Consecutive equal values folded into one.
  std::vector<int> DistinctBarValues() const;
  // Whether the progress window ever showed `status`.
  bool Saw(std::string_view status) const;

 private:
  const WindowModels& windows_;
};

}  // namespace qv::test
