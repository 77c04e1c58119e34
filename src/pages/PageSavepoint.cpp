// The savepoint of the page shown: taken on the window's thread as plain text,
// written and removed on a thread of its own.
#include "model/Program.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "store/Scratch.h"
#include "store/Session.h"

namespace qv {
namespace {

BackgroundWrites& Writes(FormSession& form) {
  if (!form.savepointWrites) form.savepointWrites = std::make_unique<BackgroundWrites>();
  return *form.savepointWrites;
}

}  // namespace

void TakeSavepoint(Program& program) {
  if (program.ended || program.currentPage < 1) return;
  // A page that shows what it was shown with holds nothing the store lacks.
  if (!PageChangedSinceShown(program)) {
    DropSavepoint(program);
    return;
  }
  Savepoint savepoint;
  savepoint.session = CurrentSession(program);
  savepoint.session.unsent = true;
  const std::string section = savepoint.ValueSection();
  for (ProfileEdit& e : pages::PageEdits(program, program))
    if (e.section == section) savepoint.values.emplace_back(std::move(e.key), std::move(e.value));
  // The time alone changes every second: it is no reason to write again.
  const std::string saved = std::move(savepoint.session.saved);
  savepoint.session.saved.clear();
  std::string unchanged = SavepointText(savepoint);
  const std::string path = SavepointPath(program, program.storeSlot);
  if (unchanged == program.savepointTaken && !Writes(program).LastFailure(path)) return;
  savepoint.session.saved = saved;
  Writes(program).Write(path, SavepointText(savepoint));
  program.savepointTaken = std::move(unchanged);
}

void DropSavepoint(FormStore store) {
  if (store.form.savepointTaken.empty()) return;
  Writes(store.form).Remove(SavepointPath(store.run, store.form.storeSlot));
  store.form.savepointTaken.clear();
}

void FinishSavepointWrites(FormSession& form) {
  if (form.savepointWrites) form.savepointWrites->Flush();
}

void ApplySavepoint(FormStore store, const Savepoint& savepoint) {
  std::vector<ProfileEdit> edits;
  const std::string section = savepoint.ValueSection();
  for (const auto& [key, value] : savepoint.values) edits.push_back({section, key, value});
  if (!edits.empty() && !WriteScratchBatch(store, edits)) KeepUnstored(store.form, edits);
  store.form.recordedChoice = static_cast<int16_t>(savepoint.session.choice);
}

}  // namespace qv
