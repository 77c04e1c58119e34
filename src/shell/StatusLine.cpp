#include "shell/StatusLine.h"

#include <algorithm>
#include <vector>

#include "store/PagePath.h"

namespace qv {

std::string PagePosition(const Program& program) {
  if (program.PageCount < 1 || program.CurrentPage < 1 || program.CurrentPage > program.PageCount) return {};
  std::vector<int> path = PagesOnPath(program);
  // A page reached in spite of the skip rule (an imported choice) still counts.
  if (std::find(path.begin(), path.end(), program.CurrentPage) == path.end())
    path.insert(std::upper_bound(path.begin(), path.end(), program.CurrentPage), program.CurrentPage);
  const auto at = std::find(path.begin(), path.end(), program.CurrentPage) - path.begin();
  return "Page " + std::to_string(at + 1) + " of " + std::to_string(path.size());
}

void UpdateStatusBar(Program& program) {
  const Window& progress = program.progressWindow;
  const std::string& doing = progress[ProgressControl::StatusText].caption;
  if (progress.loaded && progress.visible && !doing.empty()) {
    program.mainWindow[MainControl::StatusBar].caption = doing;
    return;
  }
  std::string text = PagePosition(program);
  for (const std::string* note : {&program.doneNote, &program.formNote})
    if (!note->empty()) text += (text.empty() ? "" : " · ") + *note;
  program.mainWindow[MainControl::StatusBar].caption = text;
}

}  // namespace qv
