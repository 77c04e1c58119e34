/*
 * Samples the window models at the two moments a test can compare, pending events and messages,
 * and passes both calls on to `FakeUi`, so its counters and logs still work.
 */
#include "support/RecordingUi.h"

#include <algorithm>

namespace qv::test {

void RecordingUi::DoEvents() {
  FakeUi::DoEvents();
  if (!windows_.progressWindow.loaded) return;
  barValues.push_back(windows_.progressWindow[ProgressControl::ProgressBar].value);
  const std::string& status = windows_.progressWindow[ProgressControl::StatusText].caption;
  if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
}

void RecordingUi::MessageBox(const std::string& prompt, MessageKind kind) {
  // The state is copied before the message is recorded; each message overwrites the copy, so the
  // last one counts.
  mainEnabledAtMessage = windows_.mainWindow.enabled;
  progressLoadedAtMessage = windows_.progressWindow.loaded;
  statusAtMessage = windows_.progressWindow[ProgressControl::StatusText].caption;
  FakeUi::MessageBox(prompt, kind);
}

// Only neighbours are folded: 0, 0, 50, 50, 0 gives 0, 50, 0, so a bar that moves back still
// shows.
std::vector<int> RecordingUi::DistinctBarValues() const {
  std::vector<int> out;
  for (int v : barValues)
    if (out.empty() || out.back() != v) out.push_back(v);
  return out;
}

bool RecordingUi::Saw(std::string_view status) const {
  return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
}

}  // namespace qv::test
