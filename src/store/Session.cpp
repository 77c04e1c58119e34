#include "store/Session.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "model/Program.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "store/Script.h"

namespace qv {
namespace {

constexpr std::string_view kSection = "Session";
constexpr std::string_view kRecoveryPrefix = "RECOVER-";

std::string FolderOfPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FullPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

std::string SessionText(const SessionState& s) {
  // One line per value: a value that held a line break would break the file.
  auto line = [](std::string_view key, std::string value) {
    for (char& c : value)
      if (c == '\r' || c == '\n') c = ' ';
    return std::string(key) + "=" + value + "\r\n";
  };
  return "[" + std::string(kSection) + "]\r\n" + line("Unsent", s.unsent ? "1" : "0") +
         line("Script", s.script) + line("Title", s.title) + line("Page", std::to_string(s.page)) +
         line("Choice", std::to_string(s.choice)) + line("Saved", s.saved);
}

}  // namespace

std::string StoreSlotFile(const RunSetup& run, int slot, std::string_view stem, std::string_view ext) {
  std::string name(stem);
  if (slot > 1) name += "-" + std::to_string(slot);
  name += ext;
  if (!run.storeFolder.empty()) return FolderFile(run.storeFolder, name);
  return ProgramFile(run, name);
}

std::string StoreLockPath(const RunSetup& run, int slot) {
  return StoreSlotFile(run, slot, "SCRATCH1", ".LCK");
}

std::string SessionPath(const RunSetup& run, int slot) {
  return StoreSlotFile(run, slot, "SCRATCH1", ".SES");
}

std::string StoreFolder(FormFiles files) { return FolderOfPath(ScratchPath(files)); }

SessionState ReadSession(const std::string& path) {
  const ProfileSnapshot file = ProfileSnapshot::Load(path, FileKind::Working);
  auto read = [&](std::string_view key) { return ProfileReadValue(file.Lookup(kSection, key)); };
  SessionState s;
  s.unsent = read("Unsent") == "1";
  s.script = read("Script");
  s.title = read("Title");
  s.page = std::max<int>(1, LeadingInt16(read("Page")));
  s.choice = LeadingInt16(read("Choice"));
  s.saved = read("Saved");
  return s;
}

FileResult WriteSession(const std::string& path, const SessionState& state, Durability durability) {
  return WriteFileAtomic(path, SessionText(state), durability);
}

std::string FullScriptPath(FormFiles files) { return FullPath(ActiveScriptFile(files)); }

SessionState CurrentSession(const Program& program) {
  SessionState s;
  s.unsent = program.entriesUnsent;
  s.script = FullScriptPath(program);
  s.title = program.mainWindow.caption;
  s.page = program.currentPage;
  s.choice = program.recordedChoice;
  if (program.clock) s.saved = program.clock->GeneralDate(program.clock->Now());
  return s;
}

void NoteSessionState(Program& program) {
  if (!program.entriesUnsent && !program.sessionUnsentOnDisk) return;
  // While entries stay unsent, a step only moves the page the session names. The
  // file on disk already says the entries are unsent, so a power cut that undoes
  // the rename leaves a session as good for offering them back (only its page is
  // older), and the folder need not be flushed on every step.
  const Durability durability =
      program.entriesUnsent && program.sessionUnsentOnDisk ? Durability::ContentOnly : Durability::Full;
  // A step that moves the page leaves the session's shape as it is: it is then
  // overwritten in place, which a kill cannot tear and which waits for no disk.
  if (program.sessionFile.Write(SessionPath(program, program.storeSlot), SessionText(CurrentSession(program)),
                                durability, durability == Durability::ContentOnly))
    program.sessionUnsentOnDisk = program.entriesUnsent;
}

namespace {

// A further name for a file, or a copy of it where the file system has no hard links.
FileResult AddName(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return FileResult::Ok();
  const int err = errno;
  if (err != EPERM && err != EXDEV && err != EOPNOTSUPP && err != EMLINK && err != ENOSYS)
    return FileResult::FailErrno(err);
  return CopyFileAtomic(from, to);
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string RecoveryBase(const std::string& path) { return path.substr(0, path.size() - 4); }

// Milliseconds name a copy and order the copies, newest first. One start can set
// aside several slots within a millisecond, so a stamp is never given twice by
// this process, and never one whose copy is already there.
long long NextRecoveryStamp(const std::string& folder) {
  using namespace std::chrono;
  static std::mutex guard;
  static long long last = 0;
  const std::lock_guard<std::mutex> lock(guard);
  long long stamp = std::max<long long>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(), last + 1);
  const std::string pid = "-" + std::to_string(::getpid());
  while (
      PathExists(FolderFile(folder, std::string(kRecoveryPrefix) + std::to_string(stamp) + pid + ".SES")) ||
      PathExists(FolderFile(folder, std::string(kRecoveryPrefix) + std::to_string(stamp) + pid + ".QVD")))
    ++stamp;
  last = stamp;
  return stamp;
}

}  // namespace

FileResult MoveAsideForRecovery(const std::string& folder, const SlotFiles& slot, const SessionState& session,
                                RecoveryCopy& made) {
  const long long stamp = NextRecoveryStamp(folder);
  const std::string base = FolderFile(
      folder, std::string(kRecoveryPrefix) + std::to_string(stamp) + "-" + std::to_string(::getpid()));
  made = {base + ".QVD", base + ".SES", stamp, session};
  const std::string savepoint = base + ".SVP";
  const bool hasStore = PathExists(slot.store);
  const bool hasSavepoint = !slot.savepoint.empty() && PathExists(slot.savepoint);
  // Only what this call made is taken back: a name that was already taken is
  // another copy's, with entries of its own.
  bool madeData = false, madeSavepoint = false, wroteSession = false;
  auto undo = [&] {
    if (wroteSession) (void)RemoveFile(made.infoPath);
    if (madeData) (void)RemoveFile(made.dataPath);
    if (madeSavepoint) (void)RemoveFile(savepoint);
  };

  // The data and the savepoint first, under the copy's names: without a session
  // they are no copy yet, and the slot still holds the entries.
  FileResult step = PathExists(made.infoPath) ? FileResult::FailErrno(EEXIST)
                    : hasStore                ? AddName(slot.store, made.dataPath)
                                              : CreateEmptyFile(made.dataPath);
  madeData = step.ok;
  if (step && hasSavepoint) madeSavepoint = (step = AddName(slot.savepoint, savepoint)).ok;
  if (step) {
    wroteSession = true;  // the name was free: what a failed write left there is ours
    step = WriteSession(made.infoPath, session);
  }
  if (!step) {
    undo();  // the failed step is what is told
    return step;
  }
  // The copy is whole. The slot no longer offers its entries, and then its files go;
  // a kill before that leaves a second copy of the same entries, which the next
  // start makes again and which takes the place of this one.
  SessionState given = ReadSession(slot.session);
  given.unsent = false;
  (void)WriteSession(slot.session, given);
  if (hasSavepoint) (void)RemoveFile(slot.savepoint);
  if (hasStore) {
    if (FileResult removed = RemoveFile(slot.store); !removed) {
      // Emptying the store in place would empty the copy's data with it.
      undo();
      return removed;
    }
  }

  (void)KeepPrivate(made.dataPath);  // a store an older version left readable by everyone
  std::vector<RecoveryCopy> copies = ListRecoveryCopies(folder);
  size_t kept = 0;
  for (const RecoveryCopy& c : copies) {
    if (c.dataPath == made.dataPath) {
      ++kept;
      continue;
    }
    if (c.session.script == session.script || kept >= kRecoveryCopiesKept - 1) {
      RemoveRecoveryCopy(c);
      continue;
    }
    ++kept;
  }
  return FileResult::Ok();
}

void RemoveOrphanRecoveryFiles(const std::string& folder, int minimumAgeSeconds) {
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code ec;
  std::vector<std::string> orphans;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    if (name.rfind(kRecoveryPrefix, 0) != 0) continue;
    const std::string base = RecoveryBase(entry.path().string());
    bool orphan = false;
    if (ext == ".SES")
      orphan = !PathExists(base + ".QVD");
    else if (ext == ".QVD" || ext == ".SVP")
      orphan = !PathExists(base + ".SES");
    if (!orphan) continue;
    std::error_code timeError;
    const auto written = std::filesystem::last_write_time(entry.path(), timeError);
    if (timeError || now - written < std::chrono::seconds(minimumAgeSeconds)) continue;
    orphans.push_back(entry.path().string());
  }
  for (const std::string& path : orphans) (void)RemoveFile(path);
}

std::vector<RecoveryCopy> ListRecoveryCopies(const std::string& folder) {
  std::vector<RecoveryCopy> copies;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kRecoveryPrefix, 0) != 0 || entry.path().extension() != ".SES") continue;
    RecoveryCopy c;
    c.infoPath = entry.path().string();
    c.dataPath = c.infoPath.substr(0, c.infoPath.size() - 4) + ".QVD";
    // Working files, never read through a link: one planted there would offer
    // another file's contents as the user's entries.
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(c.dataPath, ec))) continue;
    c.stamp = std::atoll(name.c_str() + kRecoveryPrefix.size());
    c.session = ReadSession(c.infoPath);
    copies.push_back(std::move(c));
  }
  std::sort(copies.begin(), copies.end(),
            [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.stamp > b.stamp; });
  return copies;
}

void RemoveRecoveryCopy(const RecoveryCopy& copy) {
  // The session first: a copy without it is no longer offered, and what a kill
  // leaves of it is cleared as an orphan at the next start.
  (void)RemoveFile(copy.infoPath);
  (void)RemoveFile(copy.dataPath);
  (void)RemoveFile(RecoveryBase(copy.dataPath) + ".SVP");
}

}  // namespace qv
