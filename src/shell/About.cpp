#include "shell/About.h"

#include "shell/MainRoutines.h"
#include "platform/Translate.h"

namespace qv {
namespace {

// The main window's icon, as the Qt layer's resources provide it.
constexpr const char* kProgramIcon = ":/icons/quorvane.png";

constexpr const char* kCopyingNotice =
    QV_TEXT("About",
            "This program is protected by copyright. Copying or distributing it, or any part "
            "of it, without the written permission of its authors is not allowed and may be "
            "prosecuted.");

}  // namespace

void ShowAbout(Screen screen) {
  Window& about = screen.windows.aboutWindow;
  // The box is loaded on its first showing only; later showings keep its texts
  // and never read the version information again.
  if (!screen.windows.aboutLoaded) {
    screen.windows.aboutLoaded = true;
    about.loaded = true;
    CenterForm(screen.services, about);
    VersionInfo info;
    if (screen.services.versionReader) {
      info = screen.services.versionReader();
    }
    about[AboutControl::ProductName].caption = info.productName;
    about[AboutControl::LegalCopyright].caption = info.legalCopyright;
    // The build's version as it is, the same number as --version and the package.
    about[AboutControl::Version].caption = info.version;
    about[AboutControl::FileDescription].caption = info.fileDescription;
    about[AboutControl::Icon].picture = kProgramIcon;
    about.caption = Filled(Translated("About", "About %1"), {info.productName});
    about[AboutControl::Comment].caption = Translated("About", kCopyingNotice);
  }
  about.visible = true;
  if (screen.services.ui) screen.services.ui->ShowWindow(WindowId::About, true);
}

void AboutOk(Screen screen) {
  if (screen.services.ui) screen.services.ui->HideWindow(WindowId::About);
  screen.windows.aboutWindow.visible = false;
}

}  // namespace qv
