// Start-up's part in keeping entries safe: one scratch store per running copy of
// the program, stale temporary files cleared, a folder that cannot be written
// told at once, and the entries of a session that ended without Exit moved aside
// and offered back ("File > Recover Entries..." offers them again later).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>

#include "model/Program.h"
#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "pages/Pages.h"
#include "platform/FileLock.h"
#include "platform/FileOps.h"
#include "shell/MainRoutines.h"
#include "store/Attachments.h"
#include "store/Scratch.h"
#include "store/Savepoint.h"
#include "store/Script.h"
#include "store/Session.h"
#include "platform/Translate.h"

namespace qv {
namespace {

// A temporary file older than this is nobody's work in progress.
constexpr int kStaleTemporarySeconds = 60;

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// True when another running copy holds a store of this folder.
bool OtherCopyRunning(FormFiles files) {
  for (int slot = 1; slot <= kMaxStoreSlots; ++slot) {
    const std::string lock = StoreLockPath(files.run, slot);
    if (slot == files.form.storeSlot || !Exists(lock)) continue;
    if (!FileLock::TryLock(lock).held()) return true;
  }
  return false;
}

// Empty when a new file can be made in the folder, else the system's reason.
std::string FolderWriteProblem(const std::string& folder) {
  const std::string probe = FolderFile(folder, ".qv-probe-" + std::to_string(::getpid()) + ".tmp");
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return ErrorText(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

std::string RestoreQuestion(const SessionState& s) {
  return Filled(Translated("Message", "Restore the entries of %1 from %2?"), {s.title, ShownDate(s.saved)});
}

// Takes the first store slot from `from` on that no running copy holds.
void TakeSlot(FormStore store, int from) {
  store.form.storeLock = FileLock();
  for (int slot = from; slot <= kMaxStoreSlots; ++slot) {
    FileResult error;
    FileLock lock = FileLock::TryLock(StoreLockPath(store.run, slot), &error);
    if (lock.held()) {
      store.form.storeSlot = slot;
      store.form.storeLock = std::move(lock);
      return;
    }
    // No lock file can be made here: the store cannot be written either, so this
    // store is as good as any.
    if (error.kind != FileError::Busy) {
      store.form.storeSlot = slot;
      return;
    }
  }
  store.form.storeSlot = kMaxStoreSlots + 1;  // every slot is taken: one past them all
}

}  // namespace

std::vector<RecoveryCopy> ClaimStore(Program& program) {
  // A program that already holds its store (started again in one run) keeps it.
  if (!program.storeLock.held()) TakeSlot(program, 1);

  const std::string folder = StoreFolder(program);
  const int leftAlone = OtherCopyRunning(program) ? kStaleTemporarySeconds : 0;
  RemoveStaleTemporaryFiles(folder, leftAlone);
  // A copy of an attached file cut short by a crash is never part of a form.
  RemoveStaleTemporaryFiles(FolderFile(folder, kAttachmentsFolder), leftAlone);
  RemoveOrphanRecoveryFiles(folder, leftAlone);
  if (std::string problem = FolderWriteProblem(folder); !problem.empty())
    ShowMessage(program, Filled(Translated("Message",
                                           "Sorry, but Quorvane cannot write in the folder %1 due to %2.  "
                                           "Entries cannot be stored there: they are kept only while "
                                           "Quorvane runs."),
                                {folder, problem}));

  // Our own store's last session, and those of copies that are no longer running.
  std::vector<RecoveryCopy> made;
  for (int slot = 1; slot <= kMaxStoreSlots; ++slot) {
    const SlotFiles files{StoreSlotFile(program, slot, "SCRATCH1", ".TXT"), SessionPath(program, slot),
                          SavepointPath(program, slot)};
    const bool hasSession = Exists(files.session);
    const bool hasSavepointFile = Exists(files.savepoint);
    if (!hasSession && !hasSavepointFile) continue;
    FileLock other;
    if (slot != program.storeSlot) {
      other = FileLock::TryLock(StoreLockPath(program, slot));
      if (!other.held()) continue;  // that copy is running: its entries are its own
    }
    // A savepoint is taken only of changed entries, so it stands for an unsent
    // session even where the session file was not yet told; its own session is
    // the newer one. One that cannot be read is passed over.
    const std::optional<Savepoint> savepoint = ReadSavepoint(files.savepoint);
    SessionState session = hasSession ? ReadSession(files.session) : SessionState{};
    if (!savepoint && hasSavepointFile) (void)RemoveFile(files.savepoint);
    if (!session.unsent && !savepoint) continue;
    if (!FileExists(files.store) && !savepoint) {
      // Nothing was stored: there is nothing to give back.
      session.unsent = false;
      (void)WriteSession(files.session, session);
      continue;
    }
    RecoveryCopy copy;
    if (FileResult moved =
            MoveAsideForRecovery(folder, files, savepoint ? savepoint->session : session, copy);
        !moved) {
      // The entries stay where they are, and this run keeps its hands off them.
      ShowMessage(program, Filled(Translated("Message",
                                             "Entries from the last run could not be set aside for "
                                             "recovery because %1; they are kept in %2."),
                                  {moved.error, Exists(files.store) ? files.store : files.savepoint}));
      if (slot == program.storeSlot) TakeSlot(program, slot + 1);
      continue;
    }
    made.push_back(std::move(copy));
  }
  return made;
}

void OfferRecovery(Program& program, const std::vector<RecoveryCopy>& made) {
  // A data file named on the command line is about to fill the store: the entries
  // stay available under "Recover Entries..." instead.
  if (made.empty() || !program.ui || !program.startDataFile.empty()) return;
  const RecoveryCopy& newest =
      *std::max_element(made.begin(), made.end(),
                        [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.stamp < b.stamp; });
  if (program.ui->AskYesNo(Translated("Message", "Quorvane was not closed properly last time.") + "  " +
                               RestoreQuestion(newest.session),
                           EnterAnswers::Yes))
    RestoreEntries(program, newest);
}

bool RestoreEntries(Program& program, const RecoveryCopy& copy) {
  const SessionState& s = copy.session;
  if (!s.script.empty() && s.script != FullScriptPath(program)) {
    if (std::string problem = lifecycle::ScriptFileProblem(s.script); !problem.empty()) {
      ShowMessage(program, problem);
      return false;
    }
    lifecycle::UseFormScript(program, s.script);
  }
  lifecycle::ShowPageOne(program);
  if (FileResult copied = CopyFileAtomic(copy.dataPath, ScratchPath(program)); !copied) {
    ShowMessage(program,
                Filled(Translated("Message", "Sorry, but the entries could not be restored due to %1."),
                       {copied.error}));
    return false;
  }
  program.recordedChoice = static_cast<int16_t>(s.choice);
  int page = s.page;
  // The page that was on the screen goes over the stored one, as it was shown.
  if (const std::optional<Savepoint> savepoint = ReadSavepoint(RecoverySavepointPath(copy))) {
    ApplySavepoint(program, *savepoint);
    page = savepoint->session.page;
  }
  if (page > 1) ShowPageOfForm(program, page);
  MarkEntriesChanged(program);  // unsent again, and kept for the next start
  RemoveRecoveryCopy(copy);
  return true;
}

void RecoverEntries(Program& program) {
  const std::vector<RecoveryCopy> copies = ListRecoveryCopies(StoreFolder(program));
  if (copies.empty()) {
    ShowMessage(program, Translated("Message", "There are no entries to recover."));
    return;
  }
  for (const RecoveryCopy& copy : copies) {
    if (!program.ui || !program.ui->AskYesNo(RestoreQuestion(copy.session), EnterAnswers::Yes)) continue;
    if (MayDiscardEntries(program)) RestoreEntries(program, copy);
    return;
  }
}

}  // namespace qv
