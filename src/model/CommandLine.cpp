/*
 * Turns the argument list into one CommandLine value and writes the help and version texts. A
 * single option table drives both sides: the parser looks each option up there and calls its
 * function to record it, and the help text prints the same rows, so a new row is parsed and listed
 * at once. Parsing first sorts arguments into options and plain ones, then checks the combination,
 * and last decides whether the plain ones name a form or a data file. A refusal returns at once
 * with a message.
 */
#include "model/CommandLine.h"

#include "Version.h"
#include "platform/Text.h"

namespace qv {

const std::vector<CommandLineOption>& CommandLineOptions() {
  // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
  // The lambdas capture nothing, which lets them convert to the plain function pointer in the row.
  static const std::vector<CommandLineOption> options = {
      {"--help", "", "show this help and exit",
       [](CommandLine& line, const std::string&) { line.action = CommandLine::Action::Help; }, "-h"},
      {"--version", "", "show the version and exit",
       [](CommandLine& line, const std::string&) {
         // Help wins over the version in either order: "--help --version" and "--version --help"
         // both end as Help.
         if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
       }},
      {"--check", "", "check the form scripts named and print each problem with its line (no window)",
       [](CommandLine& line, const std::string&) { line.action = CommandLine::Action::Check; }},
      {"--watch", "", "show the form and reload it whenever its file is saved",
       [](CommandLine& line, const std::string&) { line.action = CommandLine::Action::Watch; }},
      {"--compose", "", "FORM.qvm DATA.qvd: print the form text Submit would send (no window)",
       [](CommandLine& line, const std::string&) { line.action = CommandLine::Action::Compose; }},
      {"--json", "", "with --compose: print the entries as the JSON data part instead (no window)",
       [](CommandLine& line, const std::string&) { line.json = true; }},
      {"--submit", "", "FORM.qvm DATA.qvd: mail that text as Submit does (no window)",
       [](CommandLine& line, const std::string&) { line.action = CommandLine::Action::Submit; }},
      {"--print", "PRINTER", "FORM.qvm DATA.qvd: print that text on PRINTER (no window)",
       [](CommandLine& line, const std::string& value) {
         line.action = CommandLine::Action::Print;
         line.printer = value;
       }},
  };
  return options;
}

namespace {

const CommandLineOption* FindOption(std::string_view name) {
  for (const CommandLineOption& option : CommandLineOptions())
    if (option.name == name || (!option.shortName.empty() && option.shortName == name)) return &option;
  return nullptr;
}

// Starts from a new CommandLine, so nothing recorded from earlier arguments reaches the caller
// along with the error.
CommandLine Refused(std::string text) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = std::move(text);
  return line;
}

}  // namespace

bool IsDataFilePath(std::string_view path) {
  // Without this test the unsigned subtraction below would wrap around for a short path and substr
  // would throw.
  if (path.size() < 4) return false;
  return ToUpper(std::string(path.substr(path.size() - 4))) == ".QVD";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  std::vector<std::string> plain;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only two-character arguments such as "-h" are looked up here. One that matches no option
    // falls through and is kept as a plain argument instead of being refused.
    if (!optionsEnded && arg.size() == 2 && arg[0] == '-' && arg[1] != '-') {
      if (const CommandLineOption* option = FindOption(arg); option && option->argument.empty()) {
        option->apply(line, {});
        continue;
      }
    }
    if (optionsEnded || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      plain.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Only the first "=" splits, so "--print=a=b" gives the value "a=b". With no "=", find returns
    // npos and substr takes the whole argument as the name.
    const size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const CommandLineOption* option = FindOption(name);
    if (!option) return Refused("unknown option '" + name + "'");
    std::string value;
    if (option->argument.empty()) {
      if (equals != std::string::npos) return Refused("option '" + name + "' takes no value");
    } else if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Advancing i consumes the value, so the loop does not read it again as an option or a file.
      value = args[++i];
    } else {
      return Refused("option '" + name + "' needs " + std::string(option->argument));
    }
    option->apply(line, value);
  }

  line.arguments = plain;
  // Tested after the loop so that "--json" may stand before or after "--compose".
  if (line.json && line.action != CommandLine::Action::Compose)
    return Refused("option '--json' goes with '--compose'");
  switch (line.action) {
    case CommandLine::Action::Check:
      if (plain.empty()) return Refused("option '--check' needs one or more form scripts");
      return line;
    case CommandLine::Action::Compose:
    case CommandLine::Action::Submit:
    case CommandLine::Action::Print:
      // These paths are used one by one and never joined, so a path with blanks must arrive as a
      // single argument or the count is wrong.
      if (plain.size() != 2)
        return Refused(std::string("option '") +
                       (line.action == CommandLine::Action::Compose  ? "--compose"
                        : line.action == CommandLine::Action::Submit ? "--submit"
                                                                     : "--print") +
                       "' needs a form script and a data file");
      return line;
    case CommandLine::Action::Watch:
      if (plain.empty()) return Refused("option '--watch' needs a form script");
      break;
    default:
      break;
  }

  // The arguments "my" and "form.qvm" become "my form.qvm". With none the result is empty, which
  // is no data file, so formScript stays empty.
  std::string joined;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (i) joined += ' ';
    joined += plain[i];
  }
  if (IsDataFilePath(joined))
    line.dataFile = joined;
  else
    line.formScript = joined;
  return line;
}

std::string UsageText(std::string_view programName) {
  std::string text = "Usage: " + std::string(programName) + " [OPTION]... [FORM.qvm | DATA.qvd]\n";
  text +=
      "Fill in a form step by step and mail, print or save it.\n"
      "\n"
      "Without a file the default form of the settings file starts. A form script\n"
      "(.qvm) starts that form; a data file (.qvd) starts the default form and\n"
      "imports the data file into it.\n"
      "\n"
      "Options:\n";
  for (const CommandLineOption& option : CommandLineOptions()) {
    std::string left = "  ";
    if (!option.shortName.empty()) left += std::string(option.shortName) + ", ";
    left += std::string(option.name);
    if (!option.argument.empty()) left += " " + std::string(option.argument);
    // Summaries start at column 24: "  --print PRINTER" has 17 characters and gets 7 blanks. A
    // longer left part keeps two blanks before its summary.
    if (left.size() < 24)
      left.resize(24, ' ');
    else
      left += "  ";
    text += left + std::string(option.summary) + "\n";
  }
  text +=
      "\n"
      "Exit status: 0 when the program ends normally, 1 when it ends on a form or\n"
      "settings file it cannot use, 2 when the command line is wrong.\n";
  return text;
}

std::string VersionText() { return std::string(QUORVANE_PRODUCT_NAME) + " " + QUORVANE_VERSION + "\n"; }

}  // namespace qv
