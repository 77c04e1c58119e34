#include "store/PagePath.h"

#include <string>

#include "model/Program.h"
#include "platform/Text.h"
#include "store/Script.h"

namespace qv {

bool IsPageNumberSkipped(const Program& program, int page) {
  if (program.recordedChoice == 0) return false;
  const std::string skipList = GetScriptValue(program, "F" + std::to_string(page) + "SKIP");
  for (int i = 1; i <= 6; ++i)
    if (LeadingInt16(ListItem(skipList, i)) == program.recordedChoice) return true;
  return false;
}

std::vector<int> PagesOnPath(const Program& program) {
  const ScriptHold script(program);
  std::vector<int> path;
  for (int page = 1; page <= program.pageCount; ++page)
    if (page == 1 || page == program.pageCount || !IsPageNumberSkipped(program, page)) path.push_back(page);
  return path;
}

}  // namespace qv
