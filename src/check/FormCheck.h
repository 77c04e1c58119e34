#pragma once
// The form checker: reads a form script with the rules the program uses and says,
// line by line, what would go wrong when the form is shown, in the form compilers
// use, so that editors and build jobs can jump to it.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace qv::check {

struct Finding {
  enum class Severity { Error, Warning };
  Severity severity = Severity::Error;
  int line = 0;    // from 1; 0 for the file as a whole
  int column = 0;  // from 1, in characters
  std::string message;
};

// Checks the Script section of a form script (a .qvm file, or the settings file
// whose Script section is the default form). Findings in line order.
std::vector<Finding> CheckFormScript(const std::string& path);

bool HasErrors(const std::vector<Finding>& findings);

// "FORM.qvm:3:1: error: message", or "FORM.qvm: error: message" for the whole file.
std::string FormatFinding(std::string_view shownPath, const Finding& finding);

// The first error as one short line for a message box or status bar, the file
// named without its folder: "first.qvm:3: message". Empty when there is no error.
std::string FirstErrorLine(const std::string& path, const std::vector<Finding>& findings);

// quorvane --check FILE...: every finding of every file on `out`; 1 when any file
// has an error, 0 otherwise.
int RunCheck(const std::vector<std::string>& files, std::ostream& out);

}  // namespace qv::check
