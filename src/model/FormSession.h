#pragma once
// The form being filled in: which form, where the user is in it, what has been
// entered and sent, and the files that keep the entries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/BackgroundWrites.h"
#include "platform/FileLock.h"
#include "platform/Profile.h"
#include "platform/RewritableFile.h"

namespace qv {

class ScriptCache;

// What "Next >" does when pressed: step to the next page, or, on the last page,
// where it reads "Submit", submit the form (or, where the script asks for a review,
// show the review page first). On the review page it reads "Submit" and sends the
// form shown there (SendReviewed).
enum class NextButtonRole { Next, Submit, SendReviewed };

// The commands that move through the form or send it on. They run one at a time:
// long work inside one (a mail conversation) lets window events through, and a
// second press of Enter must not start a second step or a second send.
enum class FormCommand { Next, Back, Submit, Print, Export, Import, FreshForm, OpenForm };
// How the last of them ended.
enum class CommandOutcome {
  None,     // none has run yet
  Busy,     // another was still running: this one did nothing
  Stayed,   // the same page and nothing sent: a field to mend, a No, a failure told
  Moved,    // another page is shown
  Sent,     // the form went, or waits in the Outbox where mail is not set up
  Printed,  // the job went to the printer
  Done,     // a command whose result the window shows (export, import, a fresh or other form)
};

struct FormSession {
  std::string scriptFile;  // the form script named by the settings or opened since
  std::string dataFile;    // the data file last imported or exported
  int16_t currentPage = 0;
  int16_t pageCount = 0;
  int16_t recordedChoice = 0;  // the option chosen on the page that decides which pages follow
  NextButtonRole nextButtonRole = NextButtonRole::Next;
  // What the form's author should know about the script (its first problem), shown
  // in the status bar beside the page position; empty for a clean script.
  std::string formNote;
  // What the last command did that leaves no other trace on the screen ("Printed on
  // Office."), shown in the status bar until the next command.
  std::string doneNote;
  // The command running now (none between commands), and how the last one ended.
  std::optional<FormCommand> commandRunning;
  CommandOutcome lastOutcome = CommandOutcome::None;

  // Since the form was started: whether its last page has been shown, and the form
  // text (without its dated header line) of the last Submit that sent it or saved
  // it in the Outbox, empty when none did. A Submit of the same text asks first.
  bool lastPageShown = false;
  std::string sentFormText;
  // The page opened with Edit on the review page, while it is shown: "Next >" there
  // goes back to the review. 0: none.
  int16_t reviewEditPage = 0;
  // The date in the header line of the review page's form text: the form sent from
  // there carries it, so that it goes exactly as shown.
  std::string reviewedDate;

  // Entries the user changed since the form began or was last sent or exported:
  // what would be lost if the store were emptied now.
  bool entriesUnsent = false;
  // The fields of the page as they were shown, to tell whether the user changed them.
  std::string shownFieldState;
  // Page values the scratch store could not take (a full disk, a folder that refuses
  // the file): kept in memory, read as part of the store and written with its next write.
  std::vector<ProfileEdit> unstoredEdits;

  // The scratch store this copy of the program owns (1: SCRATCH1.TXT; a second copy
  // running on the same folder takes 2, ...), locked for as long as the program runs.
  int storeSlot = 1;
  FileLock storeLock;
  bool sessionUnsentOnDisk = false;  // the session file says entries are unsent
  RewritableFile sessionFile;        // the session file as last written
  // The savepoint of the page shown (store/Savepoint.h), written on a thread of its
  // own so that typing never waits for the disk: what was last handed over to be
  // written (its text without the time), empty while there is none on disk.
  std::string savepointTaken;
  std::unique_ptr<BackgroundWrites> savepointWrites;  // made when first needed
  // The form script as last read (store/Script.h), made when first needed; a
  // cache, so filled in through a session that is only read.
  mutable std::shared_ptr<ScriptCache> scriptCache;
};

}  // namespace qv
