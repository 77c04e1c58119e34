#include "store/PagePath.h"

#include <array>
#include <memory>
#include <string>

#include "model/FormSession.h"
#include "platform/Text.h"
#include "store/Script.h"

namespace qv {

// The skip rule as read from the script in the session's cache, parsed page by
// page when first asked for, and the last path worked out from it. The cache
// drops all of it when it reads the script again.
struct PathMemo {
  struct Skips {
    bool parsed = false;
    std::array<int16_t, 6> choices{};  // the six items of F<page>SKIP, as choices
  };
  std::vector<Skips> pages;  // page 1 at 0, up to the highest page asked for
  bool pathKept = false;
  int16_t pathPageCount = 0, pathChoice = 0;
  std::vector<int> path;
};

namespace {

// The session's memo for the script as the hold the caller keeps gave it (the
// file is looked at once, which drops the memo when it changed). The memo is
// shared so that it outlives a reading of the script under it all the same.
std::shared_ptr<PathMemo> MemoOf(FormFiles files) {
  std::shared_ptr<PathMemo>& slot = ScriptCacheOf(files.form).PathMemoSlot();
  if (!slot) slot = std::make_shared<PathMemo>();
  return slot;
}

std::array<int16_t, 6> SkipChoicesIn(FormFiles files, int page) {
  const std::string skipList = GetScriptValue(files, "F" + std::to_string(page) + "SKIP");
  std::array<int16_t, 6> choices{};
  for (int i = 1; i <= 6; ++i) choices[i - 1] = LeadingInt16(ListItem(skipList, i));
  return choices;
}

bool Skipped(FormFiles files, PathMemo& memo, int page) {
  const int16_t choice = files.form.recordedChoice;
  if (choice == 0) return false;
  if (page < 1 || page > kMaxPages) {  // no page of a form: looked up as it is
    for (int16_t c : SkipChoicesIn(files, page))
      if (c == choice) return true;
    return false;
  }
  if (memo.pages.size() < static_cast<size_t>(page)) memo.pages.resize(static_cast<size_t>(page));
  PathMemo::Skips& skips = memo.pages[static_cast<size_t>(page) - 1];
  if (!skips.parsed) {
    skips.choices = SkipChoicesIn(files, page);
    skips.parsed = true;
  }
  for (int16_t c : skips.choices)
    if (c == choice) return true;
  return false;
}

}  // namespace

bool IsPageNumberSkipped(FormFiles files, int page) {
  if (files.form.recordedChoice == 0) return false;
  const ScriptHold script(files);
  return Skipped(files, *MemoOf(files), page);
}

std::vector<int> PagesOnPath(FormFiles files) {
  const ScriptHold script(files);
  const std::shared_ptr<PathMemo> kept = MemoOf(files);
  PathMemo& memo = *kept;
  if (!memo.pathKept || memo.pathPageCount != files.form.pageCount ||
      memo.pathChoice != files.form.recordedChoice) {
    memo.path.clear();
    for (int page = 1; page <= files.form.pageCount; ++page)
      if (page == 1 || page == files.form.pageCount || !Skipped(files, memo, page)) memo.path.push_back(page);
    memo.pathKept = true;
    memo.pathPageCount = files.form.pageCount;
    memo.pathChoice = files.form.recordedChoice;
  }
  return memo.path;
}

}  // namespace qv
