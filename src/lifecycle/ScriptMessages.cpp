// What a refused form script adds to its message: where the file is, and what the
// checker finds wrong in it, so that a form's author can go straight to the line.
#include <filesystem>

#include "check/FormCheck.h"
#include "lifecycle/Lifecycle.h"
#include "store/Script.h"
#include "store/Settings.h"

#ifndef QUORVANE_SHARE_DIR
#define QUORVANE_SHARE_DIR "/usr/local/share/quorvane"
#endif

namespace qv {
namespace {

std::string FullPath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

// A path as a shell takes it back: quoted when it holds anything but plain characters.
std::string ForShell(const std::string& path) {
  if (path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
      std::string::npos)
    return path;
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The script's full path, then the checker's first error about one of `about`
// (keys the message names) or else its first error of all.
std::string ProblemLines(const std::string& script, std::initializer_list<std::string_view> about) {
  std::string lines = FullPath(script);
  const std::vector<check::Finding> findings = check::CheckFormScript(script);
  std::vector<check::Finding> cause;
  for (const check::Finding& f : findings)
    for (std::string_view key : about)
      if (f.message.find(key) != std::string::npos) {
        cause.push_back(f);
        break;
      }
  std::string first = check::FirstErrorLine(script, cause);
  if (first.empty()) first = check::FirstErrorLine(script, findings);
  if (!first.empty()) lines += "\n" + first;
  return lines;
}

}  // namespace

std::string ScriptProblemLines(const Program& program) { return ProblemLines(ActiveScriptFile(program), {}); }

std::string NotAFormScriptLines(const std::string& script) {
  // Such a file has none of the keys that make a form script: a misspelling of one
  // of them is the likeliest cause.
  return ProblemLines(script, {"FormTitle", "TotalPages", "I1"});
}

std::string MissingScriptKeyMessage(const Program& program, std::string_view key) {
  // Start-up tests the title and pictures ("script"), a fresh form the page count
  // and alias ("script file"); each keeps its own sentence.
  const bool header = key == "FormTitle" || key == "PageBitmap" || key == "TitleBitmap";
  return std::string("Sorry, but this application's ") + (header ? "script" : "script file") +
         " is missing the " + std::string(key) +
         " parameter.  Run SETUP again to repair this installation.\n" +
         ProblemLines(ActiveScriptFile(program), {key});
}

std::string MissingSettingsMessage(const Program& program) {
  const std::string settings = FullPath(SettingsPath(program));
  return "Sorry, but this application is missing a script file.\n" + settings +
         " is missing or empty.\nTo restore the default, reinstall Quorvane or copy " QUORVANE_SHARE_DIR
         "/QUORVANE.INI to that place.";
}

std::string FormProblemsNote(const Program& program) {
  const std::string script = ActiveScriptFile(program);
  if (!check::HasErrors(check::CheckFormScript(script))) return {};
  return "This form has problems: run quorvane --check " + ForShell(FullPath(script));
}

}  // namespace qv
