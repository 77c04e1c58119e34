/*
 * Ties the program's pieces together: a button's role to its caption, a window id to its model, a
 * file name to its folder.
 */
#include "model/Program.h"

#include "Version.h"
#include "platform/FileOps.h"
#include "platform/Translate.h"

namespace qv {

void Program::SetNextButtonRole(NextButtonRole role) {
  nextButtonRole = role;
  // Submit and SendReviewed share one caption, so code that must tell them apart reads
  // nextButtonRole.
  mainWindow[MainControl::NextButton].caption =
      role == NextButtonRole::Next ? Translated("MainWindow", "Next >") : Translated("MainWindow", "Submit");
}

VersionInfo BuildVersionInfo() {
  return {QUORVANE_PRODUCT_NAME, QUORVANE_LEGAL_COPYRIGHT, QUORVANE_FILE_DESCRIPTION, QUORVANE_VERSION};
}

Window& WindowModels::WindowOf(WindowId id) {
  switch (id) {
    case WindowId::Splash:
      return splashWindow;
    case WindowId::Progress:
      return progressWindow;
    case WindowId::Prefs:
      return prefsWindow;
    case WindowId::About:
      return aboutWindow;
    case WindowId::Main:
      // Leaves the switch for the return below, which also answers an id outside the enumeration.
      break;
  }
  return mainWindow;
}

std::string ProgramFile(const RunSetup& run, std::string_view name) {
  return FolderFileFor(run.folders, run.programFolder, name);
}

}  // namespace qv
