#include "qt/AuthorCommands.h"

#include <iostream>
#include <string_view>
#include <vector>

#include "check/FormCheck.h"

namespace qv::qt {
namespace {

constexpr int kUsageError = 2;

int Usage(std::string_view option, std::string_view operands) {
  std::cerr << "quorvane: " << option << " needs " << operands << "\n";
  return kUsageError;
}

}  // namespace

AuthorCommand RunAuthorCommand(int argc, char** argv) {
  AuthorCommand command;
  if (argc < 2) return command;
  const std::string_view option = argv[1];
  std::vector<std::string> operands(argv + 2, argv + argc);
  if (option == "--check") {
    command.exitCode = operands.empty() ? Usage(option, "one or more form scripts")
                                        : check::RunCheck(operands, std::cout);
  } else if (option == "--watch") {
    if (operands.size() != 1) command.exitCode = Usage(option, "one form script");
    else command.watchFile = operands[0];
  }
  return command;
}

}  // namespace qv::qt
