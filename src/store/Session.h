#pragma once
// The session beside the scratch store: which running copy of the program owns
// which store, and what a later start needs to give back entries that were never
// sent or exported when the program ended without Exit (killed, crashed, power lost).
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileOps.h"
#include "store/FormFiles.h"

namespace qv {

struct Program;
struct RunSetup;

// Store slots: the first copy of the program keeps SCRATCH1.TXT and SCRATCH2.TXT;
// a copy started while it runs takes the next free slot (SCRATCH1-2.TXT, ...).
inline constexpr int kMaxStoreSlots = 64;
// A store slot's file: the stem, "-<slot>" from slot 2 on, then the extension.
std::string StoreSlotFile(const RunSetup& run, int slot, std::string_view stem, std::string_view ext);
std::string StoreLockPath(const RunSetup& run, int slot);
std::string SessionPath(const RunSetup& run, int slot);
// The folder that holds the stores, their sessions and the recovery copies.
std::string StoreFolder(FormFiles files);

struct SessionState {
  bool unsent = false;  // entries changed since the form began or was last sent or exported
  std::string script;   // the form script, full path
  std::string title;    // the form's title, for the question
  int page = 1;         // the page shown
  int choice = 0;       // the recorded smart-radio choice
  std::string saved;    // date and time, as the program shows dates
};

SessionState ReadSession(const std::string& path);
FileResult WriteSession(const std::string& path, const SessionState& state,
                        Durability durability = Durability::Full);
// The active form script as a full path, as sessions record it.
std::string FullScriptPath(FormFiles files);
// The running program's session as it is now.
SessionState CurrentSession(const Program& program);
// Keeps the session file in step with the entries: written while entries are
// unsent (each change of entries or page), and once more when they are not.
void NoteSessionState(Program& program);

// Entries moved aside, one data file (a byte copy of the store) and its session.
struct RecoveryCopy {
  std::string dataPath;
  std::string infoPath;
  long long stamp = 0;  // for the order, newest first
  SessionState session;
};
inline constexpr size_t kRecoveryCopiesKept = 5;

// The files of one store slot that a recovery copy is made of.
struct SlotFiles {
  std::string store;      // SCRATCH1.TXT; need not exist when there is a savepoint
  std::string session;    // SCRATCH1.SES
  std::string savepoint;  // SCRATCH1.SVP; need not exist
};

// Moves a slot's entries aside as a recovery copy with the given session. Earlier
// copies of the same form give way to it, and only the newest few copies are kept.
// A failure leaves the slot's files as they were and no part of a copy behind.
// The copy's data and savepoint are further names of the slot's files until its
// session is written, and the slot's files lose their names only after that, so a
// kill at any point leaves either the slot whole or a whole copy, and at worst the
// data of a copy without its session, which RemoveOrphanRecoveryFiles clears.
FileResult MoveAsideForRecovery(const std::string& folder, const SlotFiles& slot, const SessionState& session,
                                RecoveryCopy& made);
// Removes the parts of recovery copies that have no copy to belong to (a data file
// or savepoint without its session, a session without its data file), those at
// least minimumAgeSeconds old, so that a copy being made by another running program is left alone.
void RemoveOrphanRecoveryFiles(const std::string& folder, int minimumAgeSeconds);
std::vector<RecoveryCopy> ListRecoveryCopies(const std::string& folder);
void RemoveRecoveryCopy(const RecoveryCopy& copy);

}  // namespace qv
