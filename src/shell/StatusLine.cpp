/*
 * Builds the status bar text in two stages. UpdateStatusBar joins the parts into
 * windows.pageStatus, and ShowStatusBar then chooses between that stored text and the progress
 * window's. Since the page text is kept apart from the caption, a later ShowStatusBar can bring it
 * back after long work without composing it again. The helpers return an empty string when they
 * have nothing to say, which leaves their separator out too.
 */
#include "shell/StatusLine.h"

#include "model/FormSession.h"
#include "model/WindowModels.h"

#include <algorithm>
#include <vector>

#include "store/PagePath.h"
#include "platform/Translate.h"

namespace qv {

std::string PagePosition(FormFiles files) {
  // Pages count from 1, so a current page of 0 or one past the last gives no text.
  if (files.form.pageCount < 1 || files.form.currentPage < 1 || files.form.currentPage > files.form.pageCount)
    return {};
  // upper_bound needs the path in ascending order. With path 1, 2, 5 and current page 4, the path
  // becomes 1, 2, 4, 5 and the text "Page 3 of 4".
  std::vector<int> path = PagesOnPath(files);
  // A page reached in spite of the skip rule (an imported choice) still counts.
  if (std::find(path.begin(), path.end(), files.form.currentPage) == path.end())
    path.insert(std::upper_bound(path.begin(), path.end(), files.form.currentPage), files.form.currentPage);
  const auto at = std::find(path.begin(), path.end(), files.form.currentPage) - path.begin();
  return Filled(Translated("Status", "Page %1 of %2"), {std::to_string(at + 1), std::to_string(path.size())});
}

void ShowStatusBar(WindowModels& windows) {
  const Window& progress = windows.progressWindow;
  const std::string& doing = progress[ProgressControl::StatusText].caption;
  const bool working = progress.loaded && progress.visible && !doing.empty();
  windows.mainWindow[MainControl::StatusBar].caption = working ? doing : windows.pageStatus;
}

std::string AttentionNote(const Window& main) {
  const auto marked = std::count_if(main.controls.begin(), main.controls.end(),
                                    [](const Control& c) { return c.visible && !c.problem.empty(); });
  if (marked == 0) return {};
  return marked == 1 ? Translated("Status", "1 field needs attention")
                     : Filled(Translated("Status", "%1 fields need attention"), {std::to_string(marked)});
}

std::string OutboxWaitingNote(int waiting) {
  if (waiting <= 0) return {};
  return waiting == 1
             ? Translated("Status", "1 form waiting in the Outbox")
             : Filled(Translated("Status", "%1 forms waiting in the Outbox"), {std::to_string(waiting)});
}

void UpdateStatusBar(FormView view) {
  // The review shows the whole form: no page of it is where the user is.
  std::string text = view.form.nextButtonRole == NextButtonRole::SendReviewed
                         ? Translated("Status", "Review before sending")
                         : PagePosition(view);
  if (const std::string attention = AttentionNote(view.windows.mainWindow); !attention.empty())
    text += (text.empty() ? "" : " · ") + attention;
  if (const std::string waiting = OutboxWaitingNote(view.windows.outbox.waiting); !waiting.empty())
    text += (text.empty() ? "" : " · ") + waiting;
  // These notes come last and are joined as they stand, without translation here.
  for (const std::string* note : {&view.form.doneNote, &view.form.formNote})
    if (!note->empty()) text += (text.empty() ? "" : " · ") + *note;
  // Stored before ShowStatusBar runs, as that reads pageStatus.
  view.windows.pageStatus = std::move(text);
  ShowStatusBar(view.windows);
}

}  // namespace qv
