/*
 * Resolves window ids to the window models a Program holds, packs the build's version strings, and
 * leaves file paths to FolderFileFor.
 */
#include "model/Program.h"

#include "Version.h"
#include "platform/FileOps.h"

namespace qv {

VersionInfo BuildVersionInfo() {
  return {QUORVANE_PRODUCT_NAME, QUORVANE_LEGAL_COPYRIGHT, QUORVANE_FILE_DESCRIPTION, QUORVANE_VERSION};
}

Window& Program::WindowOf(WindowId id) {
  switch (id) {
    case WindowId::Splash:
      return frmSplash;
    case WindowId::Progress:
      return frmProgress;
    case WindowId::Prefs:
      return frmPrefs;
    case WindowId::About:
      return frmAbout;
    // Main shares the return after the switch, so a value outside the enumerators yields frmMain
    // too.
    case WindowId::Main:
      break;
  }
  return frmMain;
}

std::string ProgramFile(const Program& program, std::string_view name) {
  return FolderFileFor(program.folders, program.programFolder, name);
}

}  // namespace qv
