// The Load event of the main window: settings file test, the form's title and
// pictures, the splash window, then a fresh form.
#include <string>

#include "model/Program.h"
#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "pages/PageParts.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "shell/MainRoutines.h"
#include "shell/StickyLayout.h"
#include "store/DefaultForm.h"
#include "store/Script.h"
#include "store/Settings.h"
#include "shell/StatusLine.h"
#include "platform/Translate.h"

namespace qv {
namespace {

constexpr int kSplashMilliseconds = 1500;

// Reads a header key; when it is empty the program ends with its message.
bool ReadHeaderKey(Program& program, std::string_view key, std::string& value) {
  value = GetScriptValue(program, key);
  if (!value.empty()) return true;
  EndWithMessage(program, program, MissingScriptKeyMessage(program, key));
  return false;
}

// A picture key of the form. The default form cannot start without it; a form
// named on the command line is taken as Open Form takes one, and a picture it does
// not name leaves the built-in one.
bool ReadPictureKey(Program& program, bool defaultForm, std::string_view key, std::string& value) {
  if (defaultForm) return ReadHeaderKey(program, key, value);
  value = GetScriptValue(program, key);
  return true;
}

// A picture that cannot be loaded leaves the picture box as it was.
void LoadPictureInto(FormFiles files, Services& services, Control& box, std::string_view picture) {
  if (picture.empty()) return;
  std::string path = ResolvePicturePath(files, picture);
  if (services.ui && services.ui->CanLoadPicture(path)) box.picture = path;
}

}  // namespace

void StartUp(Program& program) {
  Window& main = program.mainWindow;
  Window& splash = program.splashWindow;
  main.loaded = true;

  ApplyFontSize(program, UsableFontSize(LeadingNumber(ReadSetting(program, setting::kFontSize))));

  program.scriptFile.clear();
  SettleDefaultForm(program);

  // The settings file is required even when the form script comes from the command
  // line; installed, the file the default form is read from stands for it.
  if (!FileExists(DefaultFormFile(program))) {
    EndWithMessage(program, program, MissingSettingsMessage(program));
    return;
  }

  // A form named on the command line that cannot be read, or is no form script,
  // would read as empty and end in a missing-key message; say what is wrong with
  // it instead.
  const bool defaultForm = program.commandLine.empty();
  const std::string script = ActiveScriptFile(program);
  if (std::string problem = defaultForm
                                ? TextFileProblem(script, Translated("Message", "a form script")).value_or("")
                                : lifecycle::FormFileProblem(script);
      !problem.empty()) {
    EndWithMessage(program, program, problem);
    return;
  }

  std::string value;
  if (!ReadHeaderKey(program, "FormTitle", value)) return;
  pages::ShowFormTitle(program, main);

  if (!ReadPictureKey(program, defaultForm, "PageBitmap", value)) return;
  LoadPictureInto(program, program, main[MainControl::PagePicture], value);

  if (!ReadPictureKey(program, defaultForm, "TitleBitmap", value)) return;
  // Touching the splash window loads it, and its Load centres it.
  splash.loaded = true;
  CenterForm(program, splash);
  LoadPictureInto(program, program, splash[SplashControl::TitlePicture], value);

  CenterForm(program, main);

  splash.visible = true;
  if (program.ui) {
    program.ui->ShowWindow(WindowId::Splash, false);
    program.ui->DoEvents();
  }
  main.enabled = false;
  if (program.ui) {
    program.ui->SetOwnerToMain(WindowId::Splash);
    program.ui->Sleep(kSplashMilliseconds);
  }

  main.visible = true;
  if (program.ui) program.ui->ShowWindow(WindowId::Main, false);

  // The product name is the build's own; this is no reading of the About box.
  main[MainControl::AboutMenu].caption =
      Filled(Translated("MainWindow", "&About %1..."), {BuildVersionInfo().productName});

  RecordStickyLayout(main);

  splash.visible = false;
  splash.loaded = false;
  if (program.ui) program.ui->UnloadWindow(WindowId::Splash);

  main.enabled = true;
  if (program.ui) program.ui->FocusMainWindow();
  CenterForm(program, main);

  const std::vector<RecoveryCopy> recovered = ClaimStore(program);
  StartFreshForm(program);
  if (program.ended) return;
  program.formNote = FormProblemsNote(program, program);
  OfferRecovery(program, recovered);
  UpdateStatusBar(program);
}

}  // namespace qv
