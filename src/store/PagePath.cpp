#include "store/PagePath.h"

#include <string>

#include "model/FormSession.h"
#include "platform/Text.h"
#include "store/Script.h"

namespace qv {

bool IsPageNumberSkipped(FormFiles files, int page) {
  if (files.form.recordedChoice == 0) return false;
  const std::string skipList = GetScriptValue(files, "F" + std::to_string(page) + "SKIP");
  for (int i = 1; i <= 6; ++i)
    if (LeadingInt16(ListItem(skipList, i)) == files.form.recordedChoice) return true;
  return false;
}

std::vector<int> PagesOnPath(FormFiles files) {
  const ScriptHold script(files);
  std::vector<int> path;
  for (int page = 1; page <= files.form.pageCount; ++page)
    if (page == 1 || page == files.form.pageCount || !IsPageNumberSkipped(files, page)) path.push_back(page);
  return path;
}

}  // namespace qv
