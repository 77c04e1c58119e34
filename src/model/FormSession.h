#pragma once
// The form being filled in: which form, where the user is in it, what has been
// entered and sent, and the files that keep the entries.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/BackgroundWrites.h"
#include "platform/FileLock.h"
#include "platform/Profile.h"

namespace qv {

// What "Next >" does when pressed: step to the next page, or, on the last page,
// where it reads "Submit", submit the form.
enum class NextButtonRole { Next, Submit };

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

  // Since the form was started: whether its last page has been shown, and the form
  // text (without its dated header line) of the last Submit that sent it or saved
  // it in the Outbox, empty when none did. A Submit of the same text asks first.
  bool lastPageShown = false;
  std::string sentFormText;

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
  // The savepoint of the page shown (store/Savepoint.h), written on a thread of its
  // own so that typing never waits for the disk: what was last handed over to be
  // written (its text without the time), empty while there is none on disk.
  std::string savepointTaken;
  std::unique_ptr<BackgroundWrites> savepointWrites;  // made when first needed
};

}  // namespace qv
