#pragma once
// The options for form authors and for running a form without a window:
//   --check FORM...            the checker's findings, exit 1 on an error
//   --compose FORM DATA        the form text for a data file, on standard output
//   --submit FORM DATA         that text mailed through the configured transport
//   --print PRINTER FORM DATA  that text printed
//   --watch FORM               the window, reloading the form whenever it is saved
#include <optional>
#include <string>

namespace qv::qt {

struct AuthorCommand {
  std::optional<int> exitCode;  // set when the command ran without a window
  std::string watchFile;        // set for --watch: show this form and follow its changes
};

// Runs a command that needs no window. Anything else (a form script path, no
// argument at all) gives an empty result and the program starts as usual.
AuthorCommand RunAuthorCommand(int argc, char** argv);

}  // namespace qv::qt
