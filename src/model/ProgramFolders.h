#pragma once
// Where the program keeps its files.
//
// Portable: QUORVANE.INI sits beside the executable and that folder can be
// written. Everything is kept there, as it always was (the build folder works so).
//
// Installed: otherwise. Each user's files follow the XDG base directories, and
// the files shipped with the program (the default settings with the bundled form,
// its pictures, the manual) are read from <prefix>/share/quorvane:
//   settings file    $XDG_CONFIG_HOME/quorvane/QUORVANE.INI (the user's own values;
//                    store/SettingsLayers looks a value up there first, then in
//                    the administrator's and the shipped file)
//   administrator's  <dir>/quorvane/QUORVANE.INI for each dir of $XDG_CONFIG_DIRS
//                    (/etc/xdg when unset), the first dir first
//   SCRATCH1.TXT,
//   SCRATCH2.TXT     $XDG_STATE_HOME/quorvane/  (working state, remade every start)
//   Outbox/          $XDG_DATA_HOME/quorvane/   (the user's unsent messages)
//   manual           <prefix>/share/quorvane/quorvane.html
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileOps.h"

namespace qv {

struct ProgramFolders {
  bool portable = true;
  std::string settings;  // QUORVANE.INI
  std::string state;     // the scratch store and the form text
  std::string data;      // the Outbox and any other relative output folder
  std::string shared;    // the shipped read-only files
  // Installed only: the folders of the administrator's settings, best first.
  std::vector<std::string> administrator;
};

// getenv, or a stand-in that answers from a table.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The shipped folder of a program installed in programFolder: <prefix>/bin ->
// <prefix>/share/quorvane, wherever the prefix is.
std::string ShippedFolderOf(const std::string& programFolder);

// The folder of the running executable, from the system (/proc/self/exe); empty
// when it cannot be told.
std::string RunningProgramFolder();

// Decides the mode and names the folders; creates and writes nothing.
ProgramFolders ChooseProgramFolders(const std::string& programFolder, const EnvironmentLookup& environment);
ProgramFolders ChooseProgramFolders(const std::string& programFolder);  // the real environment

// Installed mode: makes the user's folders (private to the user). The shipped
// settings file is read where it is, so that an update of its form reaches every
// user; nothing is copied. Portable mode: nothing.
FileResult PrepareProgramFolders(const ProgramFolders& folders);

// The full path of a file the program keeps: QUORVANE.INI, SCRATCH1.TXT,
// SCRATCH2.TXT, quorvane.html, Outbox, or a folder named in the settings.
std::string FolderFileFor(const ProgramFolders& folders, const std::string& programFolder,
                          std::string_view name);

}  // namespace qv
