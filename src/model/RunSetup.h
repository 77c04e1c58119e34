#pragma once
// What a run of the program is set up with (its folders and command line), and
// how it ended.
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "model/ProgramFolders.h"

namespace qv {

struct RunSetup {
  std::string programFolder;  // folder of the running executable
  ProgramFolders folders;     // where the program's files live; portable: all in programFolder
  std::string commandLine;    // all arguments joined by single blanks, as given
  // The file whose Script section is the default form, chosen at start-up
  // (store/DefaultForm.h); empty: the settings file.
  std::string defaultForm;
  // Folder of the scratch store and the form text when not the program folder: a run
  // without a window keeps them apart, so a window's entries are never touched.
  std::string storeFolder;
  std::string startDataFile;  // a data file named on the command line, imported after start-up
  // The user's languages, best first ("de-CH", "de"): the form shows a text key's
  // translation into the first the script has. Empty: the plain keys alone.
  std::vector<std::string> languages;

  // The auto-fill entries of the settings ("Name, Ann Smith"), read when first
  // needed and replaced when Preferences saves new ones.
  std::optional<std::vector<std::string>> autoFillEntries;

  bool ended = false;  // ExitProgram has run
  // The process's exit status once it has ended: 0 after Exit, kFailureExitCode when
  // it ended on a form or settings file it cannot use.
  int exitCode = 0;
};

// A file the program keeps: in portable mode the program folder, a "/" unless it
// ends in one, and the name; installed, the user's folder for that file.
std::string ProgramFile(const RunSetup& run, std::string_view name);

}  // namespace qv
