#pragma once
// Everything the program keeps for the run: folders, the command line, the
// program-wide values, the window models and the ports to the outside world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ProgramFolders.h"
#include "model/Windows.h"
#include "platform/BackgroundWrites.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"
#include "platform/Printer.h"
#include "platform/Profile.h"
#include "platform/Ui.h"

namespace qv {

class MailService;

// The program file's version information.
struct VersionInfo {
  std::string productName;
  std::string legalCopyright;
  std::string fileDescription;
  std::string version;  // the build's one version number, "1.0.0.1", as --version and the package give it
};
VersionInfo BuildVersionInfo();  // what the build put into the program

// What "Next >" does when pressed: step to the next page, or, on the last page,
// where it reads "Submit", submit the form.
enum class NextButtonRole { Next, Submit };

struct Program {
  std::string programFolder;  // folder of the running executable
  ProgramFolders folders;     // where the files below live; portable: all in programFolder
  std::string commandLine;    // all arguments joined by single blanks, as given
  // Folder of the scratch store and the form text when not the program folder: a run
  // without a window keeps them apart, so a window's entries are never touched.
  std::string storeFolder;
  std::string startDataFile;  // a data file named on the command line, imported after start-up

  std::string ScriptFileName;
  std::string DataFileName;
  int16_t CurrentPage = 0;
  int16_t PageCount = 0;
  int16_t RecordedChoice = 0;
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

  Window mainWindow = MakeMainWindow();
  Window splashWindow = MakeSplashWindow();
  Window progressWindow = MakeProgressWindow();
  Window prefsWindow = MakePrefsWindow();
  Window aboutWindow = MakeAboutWindow();
  FileDialogState fileDialog;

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

  bool prefsLoaded = false;  // the Preferences dialog loads once per run
  // What the Preferences dialog held when it was last shown: Cancel goes back to it.
  struct PrefsShown {
    std::vector<std::string> entries;
    int sizeIndex = 0;
  } prefsShown;
  bool aboutLoaded = false;  // so does the About box
  bool ended = false;        // ExitProgram has run
  // The process's exit status once it has ended: 0 after Exit, kFailureExitCode when
  // it ended on a form or settings file it cannot use.
  int exitCode = 0;

  // Version information; read through versionReader once per run by the About box.
  VersionInfo (*versionReader)() = &BuildVersionInfo;
  int versionReads = 0;

  Ui* ui = nullptr;
  // The stop request of the long work running now (Ui::RunBlocking), which Cancel
  // in the progress window sets; null while none runs.
  CancelToken* blockingWork = nullptr;
  Clock* clock = nullptr;
  Printer* printer = nullptr;
  // The mail service to use; when empty, SubmitForm builds the one the settings name.
  std::shared_ptr<MailService> mail;
  // Resolves a mail server's name to its addresses; empty: the system resolver.
  std::vector<std::string> (*hostResolver)(const std::string& host) = nullptr;
  // The mail login's password, asked once and kept in memory for this run only.
  struct MailLogon {
    std::string server, user, password;
  } mailLogon;

  Window& WindowOf(WindowId id);
  // Gives "Next >" its role and the caption that says it.
  void SetNextButtonRole(NextButtonRole role);
};

// A file the program keeps: in portable mode the program folder, a "/" unless it
// ends in one, and the name; installed, the user's folder for that file.
std::string ProgramFile(const Program& program, std::string_view name);

}  // namespace qv
