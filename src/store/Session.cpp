#include "store/Session.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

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

std::string StoreSlotFile(const Program& program, int slot, std::string_view stem, std::string_view ext) {
  std::string name(stem);
  if (slot > 1) name += "-" + std::to_string(slot);
  name += ext;
  if (!program.storeFolder.empty()) return FolderFile(program.storeFolder, name);
  return ProgramFile(program, name);
}

std::string StoreLockPath(const Program& program, int slot) {
  return StoreSlotFile(program, slot, "SCRATCH1", ".LCK");
}

std::string SessionPath(const Program& program, int slot) {
  return StoreSlotFile(program, slot, "SCRATCH1", ".SES");
}

std::string StoreFolder(const Program& program) { return FolderOfPath(ScratchPath(program)); }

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

std::string FullScriptPath(const Program& program) { return FullPath(ActiveScriptFile(program)); }

SessionState CurrentSession(const Program& program) {
  SessionState s;
  s.unsent = program.entriesUnsent;
  s.script = FullScriptPath(program);
  s.title = program.frmMain.caption;
  s.page = program.CurrentPage;
  s.choice = program.RecordedChoice;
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
  if (WriteSession(SessionPath(program, program.storeSlot), CurrentSession(program), durability))
    program.sessionUnsentOnDisk = program.entriesUnsent;
}

FileResult MoveAsideForRecovery(const std::string& folder, const std::string& storePath,
                                const SessionState& session, RecoveryCopy& made) {
  using namespace std::chrono;
  const long long stamp = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::string base = FolderFile(
      folder, std::string(kRecoveryPrefix) + std::to_string(stamp) + "-" + std::to_string(::getpid()));
  made = {base + ".QVD", base + ".SES", stamp, session};
  // The session first: a copy whose data file is missing is no copy and is passed over.
  if (FileResult written = WriteSession(made.infoPath, session); !written) return written;
  if (::rename(storePath.c_str(), made.dataPath.c_str()) != 0) {
    FileResult failed = FileResult::FailErrno(errno);
    (void)RemoveFile(made.infoPath);  // the failed move is what is told
    return failed;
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
  // A copy half removed is passed over, and one left whole is offered again.
  (void)RemoveFile(copy.dataPath);
  (void)RemoveFile(copy.infoPath);
}

}  // namespace qv
