#include "shell/About.h"

#include "shell/MainRoutines.h"

namespace qv {
namespace {

// The main window's icon, as the Qt layer's resources provide it.
constexpr const char* kProgramIcon = ":/icons/quorvane.png";

constexpr const char* kCopyingNotice =
    "This program is protected by copyright. Copying or distributing it, or any part "
    "of it, without the written permission of its authors is not allowed and may be "
    "prosecuted.";

}  // namespace

void ShowAbout(Program& program) {
  Window& about = program.aboutWindow;
  // The box is loaded on its first showing only; later showings keep its texts
  // and never read the version information again.
  if (!program.aboutLoaded) {
    program.aboutLoaded = true;
    about.loaded = true;
    CenterForm(program, about);
    VersionInfo info;
    if (program.versionReader) {
      info = program.versionReader();
    }
    about[AboutControl::ProductName].caption = info.productName;
    about[AboutControl::LegalCopyright].caption = info.legalCopyright;
    // The build's version as it is, the same number as --version and the package.
    about[AboutControl::Version].caption = info.version;
    about[AboutControl::FileDescription].caption = info.fileDescription;
    about[AboutControl::Icon].picture = kProgramIcon;
    about.caption = "About " + info.productName;
    about[AboutControl::Comment].caption = kCopyingNotice;
  }
  about.visible = true;
  if (program.ui) program.ui->ShowWindow(WindowId::About, true);
}

void AboutOk(Program& program) {
  if (program.ui) program.ui->HideWindow(WindowId::About);
  program.aboutWindow.visible = false;
}

}  // namespace qv
