#include "shell/StatusLine.h"

#include <algorithm>
#include <vector>

#include "store/PagePath.h"

namespace qv {

std::string PagePosition(const Program& program) {
  if (program.pageCount < 1 || program.currentPage < 1 || program.currentPage > program.pageCount) return {};
  std::vector<int> path = PagesOnPath(program);
  // A page reached in spite of the skip rule (an imported choice) still counts.
  if (std::find(path.begin(), path.end(), program.currentPage) == path.end())
    path.insert(std::upper_bound(path.begin(), path.end(), program.currentPage), program.currentPage);
  const auto at = std::find(path.begin(), path.end(), program.currentPage) - path.begin();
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
