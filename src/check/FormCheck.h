#pragma once
// The form checker: reads a form script with the rules the program uses and says,
// line by line, what would go wrong when the form is shown, in the form compilers
// use, so that editors and build jobs can jump to it.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
struct ProgramFolders;
}

namespace qv::check {

struct Finding {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  int line = 0;    // from 1; 0 for the file as a whole
  int column = 0;  // from 1, in characters
  std::string message;
};

// How the program takes the script being checked.
struct FormSource {
  // The default form of the settings file, which cannot start without its picture
  // keys. A form named on the command line or opened starts without them, on the
  // built-in pictures, so for one of those their absence is only a warning.
  bool defaultForm = false;
  // Where pictures not found beside the script are looked for (store/Script.h,
  // PictureFallbackFolder), as the program looks for them.
  std::string pictureFallback;
};
// A file as --check takes it: the settings file (QUORVANE.INI in any letter case)
// as the default form, any other as a form opened from a file.
FormSource SourceOfFile(const std::string& path);

// Checks the Script section of a form script (a .qvm file, or the settings file
// whose Script section is the default form). Findings in line order. A picture
// that is missing or no picture is a warning: the program passes over it.
std::vector<Finding> CheckFormScript(const std::string& path, const FormSource& source);
std::vector<Finding> CheckFormScript(const std::string& path);  // taken as SourceOfFile says

bool HasErrors(const std::vector<Finding>& findings);

// "FORM.qvm:3:1: error: message", or "FORM.qvm: error: message" for the whole file.
std::string FormatFinding(std::string_view shownPath, const Finding& finding);

// The first error as one short line for a message box or status bar, the file
// named without its folder: "first.qvm:3: message". Empty when there is no error.
std::string FirstErrorLine(const std::string& path, const std::vector<Finding>& findings);

// quorvane --check FILE...: every finding of every file on `out`; 1 when any file
// has an error, 0 otherwise. With the folder of the running program, an installed
// program's own settings file finds its pictures where the program finds them, and
// a settings file of the installation (the user's, an administrator's, the
// shipped one) gets a note line first: which file the default form is read from,
// and why. One that holds no form and is not read for it is not checked as one.
int RunCheck(const std::vector<std::string>& files, std::ostream& out, const std::string& programFolder = {});
// The same with the program's folders as already chosen for that folder.
int RunCheck(const std::vector<std::string>& files, std::ostream& out, const std::string& programFolder,
             const ProgramFolders& folders);

}  // namespace qv::check
