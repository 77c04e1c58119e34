// What a refused form script adds to its message: where the file is, and what the
// checker finds wrong in it, so that a form's author can go straight to the line.
#include <filesystem>

#include "model/Program.h"
#include "check/FormCheck.h"
#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "platform/FileOps.h"
#include "shell/Progress.h"
#include "store/DefaultForm.h"
#include "store/Script.h"
#include "store/Settings.h"
#include "platform/Translate.h"

namespace qv {

std::string lifecycle::FullPath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

check::FormSource lifecycle::SourceOfActiveForm(FormFiles files) {
  const std::string script = ActiveScriptFile(files);
  check::FormSource source;
  source.defaultForm = script == DefaultFormFile(files.run);
  source.pictureFallback = PictureFallbackFolder(files.run.folders, files.run.programFolder, script);
  return source;
}

std::vector<check::Finding> lifecycle::CheckActiveForm(FormFiles files) {
  return check::CheckFormScript(ActiveScriptFile(files), SourceOfActiveForm(files));
}

namespace {

using lifecycle::FullPath;

// A path as a shell takes it back: quoted when it holds anything but plain characters.
std::string ForShell(const std::string& path) {
  if (path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
      std::string::npos)
    return path;
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The checker's first error about one of `about` (keys the message names), or
// else its first error of all; empty when it finds none.
std::string FirstProblem(const std::string& script, const std::vector<check::Finding>& findings,
                         std::initializer_list<std::string_view> about) {
  std::vector<check::Finding> cause;
  for (const check::Finding& f : findings)
    for (std::string_view key : about)
      if (f.message.find(key) != std::string::npos) {
        cause.push_back(f);
        break;
      }
  std::string first = check::FirstErrorLine(script, cause);
  if (first.empty()) first = check::FirstErrorLine(script, findings);
  return first;
}

// The script's full path, then that first error on a line of its own.
std::string ProblemLines(const std::string& script, const std::vector<check::Finding>& findings,
                         std::initializer_list<std::string_view> about) {
  std::string lines = FullPath(script);
  if (std::string first = FirstProblem(script, findings, about); !first.empty()) lines += "\n" + first;
  return lines;
}

}  // namespace

std::string ScriptProblemLines(FormFiles files) {
  return ProblemLines(ActiveScriptFile(files), lifecycle::CheckActiveForm(files), {});
}

std::string NotAFormScriptLines(const std::string& script) {
  // Such a file has none of the keys that make a form script: a misspelling of one
  // of them is the likeliest cause.
  return ProblemLines(script, check::CheckFormScript(script, {}), {"FormTitle", "TotalPages", "I1"});
}

std::string MissingScriptKeyMessage(FormFiles files, std::string_view key) {
  // Start-up tests the title and pictures ("script"), a fresh form the page count
  // and alias ("script file"); each keeps its own sentence. The second sentence
  // names the file to mend, the settings file of this installation or the form's own.
  const bool header = key == "FormTitle" || key == "PageBitmap" || key == "TitleBitmap";
  const std::string script = ActiveScriptFile(files);
  const bool settings = script == DefaultFormFile(files.run);
  const std::string pattern =
      header
          ? (settings
                 ? Translated("Message",
                              "Sorry, but this application's script is missing the %1 parameter.  Add it "
                              "to the [Script] section of %2 to repair this installation.")
                 : Translated("Message",
                              "Sorry, but this application's script is missing the %1 parameter.  Add it "
                              "to the [Script] section of %2."))
          : (settings ? Translated("Message",
                                   "Sorry, but this application's script file is missing the %1 parameter.  "
                                   "Add it to the [Script] section of %2 to repair this installation.")
                      : Translated("Message",
                                   "Sorry, but this application's script file is missing the %1 parameter.  "
                                   "Add it to the [Script] section of %2."));
  std::string message = Filled(pattern, {key, FullPath(script)});
  if (std::string first = FirstProblem(script, lifecycle::CheckActiveForm(files), {key}); !first.empty())
    message += "\n" + first;
  return message;
}

std::string MissingSettingsMessage(const RunSetup& run) {
  const std::string settings = FullPath(DefaultFormFile(run));
  // The shipped copy is wherever this run was installed, found from its own folder.
  const std::string shipped = FolderFile(ShippedFolderOf(run.programFolder), kSettingsFile);
  if (FileExists(shipped) && FullPath(shipped) != settings)
    return Filled(
        Translated("Message",
                   "Sorry, but this application is missing a script file.\n%1 is missing or empty.\nTo "
                   "restore the default, reinstall Quorvane or copy %2 to that place."),
        {settings, FullPath(shipped)});
  return Filled(
      Translated("Message",
                 "Sorry, but this application is missing a script file.\n%1 is missing or empty.\nTo "
                 "restore the default, reinstall Quorvane."),
      {settings});
}

std::string FormProblemsNote(FormFiles files, Screen screen) {
  const std::string script = ActiveScriptFile(files);
  std::vector<check::Finding> findings;
  std::error_code ec;
  const auto size = std::filesystem::file_size(script, ec);
  if (!ec && size >= lifecycle::kLargeFormBytes) {
    // A large form takes a while to check; the window goes on answering meanwhile,
    // and a check the user cancels leaves no note.
    check::FormSource source = lifecycle::SourceOfActiveForm(files);
    ShowStatus(screen, Translated("Status", "Checking the form..."));
    const bool done = RunBlocking(screen, [&findings, script, source](CancelToken&) {
      findings = check::CheckFormScript(script, source);
    });
    ClearStatus(screen);
    if (!done) return {};
  } else {
    findings = lifecycle::CheckActiveForm(files);
  }
  if (!check::HasErrors(findings)) return {};
  return Filled(Translated("Message", "This form has problems: run quorvane --check %1"),
                {ForShell(FullPath(script))});
}

}  // namespace qv
