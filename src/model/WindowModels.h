#pragma once
// The models of the program's windows and what their dialogs keep between uses.
#include <string>
#include <vector>

#include "model/OutboxWindow.h"
#include "model/Windows.h"

namespace qv {

// A section of the form text: the page it comes from, its name as the page gives
// it, and its line in the text (0 is the dated header).
struct FormSection {
  int page = 0;
  std::string name;
  int line = 0;
  bool operator==(const FormSection&) const = default;
};

struct WindowModels {
  Window mainWindow = MakeMainWindow();
  Window splashWindow = MakeSplashWindow();
  Window progressWindow = MakeProgressWindow();
  Window prefsWindow = MakePrefsWindow();
  Window aboutWindow = MakeAboutWindow();
  FileDialogState fileDialog;

  bool prefsLoaded = false;  // the Preferences dialog loads once per run
  // What the Preferences dialog held when it was last shown: Cancel goes back to it.
  struct PrefsShown {
    std::vector<std::string> entries;
    int sizeIndex = 0;
  } prefsShown;
  bool aboutLoaded = false;  // so does the About box
  // What the status bar says while no long work reports in it: the page position
  // and the notes, as UpdateStatusBar last worked them out.
  std::string pageStatus;
  // The sections of the form text on the review page (MainControl::ReviewText),
  // each with the page its Edit link opens.
  std::vector<FormSection> reviewSections;
  // File > Outbox..., and the count of forms waiting that the status bar shows.
  OutboxWindow outbox;

  Window& WindowOf(WindowId id);
};

}  // namespace qv
