#pragma once
// The program's command line: a form script path, a data file to import, or one
// of the options. Parsed before any window exists, so --help and --version work
// without a display.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct CommandLine {
  enum class Action {
    Run,      // start the window
    Help,     // print UsageText() to stdout, exit 0
    Version,  // print VersionText() to stdout, exit 0
    Error,    // print error to stderr, exit kUsageExitCode
    Check,    // check the form scripts in `arguments`, print the findings, no window
    Watch,    // start the window on formScript and reload it whenever it is saved
    Compose,  // the form text of arguments[1] (a data file) for arguments[0], on stdout
    Submit,   // that text mailed through the configured transport
    Print,    // that text printed on `printer`
  };
  Action action = Action::Run;
  // The plain arguments joined by single blanks, as given: the form script to
  // start on, empty for the default form. A form path with blanks that the shell
  // split comes back whole this way.
  std::string formScript;
  // A data file (".qvd" in any letter case) named instead of a form script: the
  // default form starts and the file is imported into it.
  std::string dataFile;
  std::string error;  // why the command line was refused (Action::Error)
  // The plain arguments one by one, for the options that take several files.
  std::vector<std::string> arguments;
  std::string printer;  // --print PRINTER
  bool json = false;    // --json, with --compose
};

// Exit statuses: a command line the program does not take, and a start (or a
// form) that ended on a file the program cannot use.
inline constexpr int kUsageExitCode = 2;
inline constexpr int kFailureExitCode = 1;

// One option of the command line. An option with an argument takes it as
// "--name=value" or as the next argument.
struct CommandLineOption {
  std::string_view name;      // "--help"
  std::string_view argument;  // what --help calls its value, empty when it takes none
  std::string_view summary;   // one line for --help
  // Records the option (and its value) in the parsed command line.
  void (*apply)(CommandLine& line, const std::string& value);
  std::string_view shortName = {};  // "-h", empty when the option has none
};

// Every option the program knows, in the order --help lists them.
const std::vector<CommandLineOption>& CommandLineOptions();

// args are the arguments after the program name. "--" ends the options: what
// follows is taken as plain arguments even when it starts with "--". An argument
// starting with one "-" is a plain argument, as it always was (Qt's own options,
// such as -platform, are such), unless it is an option's short name ("-h").
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text; programName is how the program was called.
std::string UsageText(std::string_view programName);
// The --version text: product name and the full version, one line.
std::string VersionText();

// True when the path ends in ".qvd" in any letter case.
bool IsDataFilePath(std::string_view path);

}  // namespace qv
