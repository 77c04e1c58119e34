#pragma once
// The printer of the tests: keeps the lines it was given and fails where told to.
#include <string>
#include <vector>

#include "model/WindowModels.h"
#include "platform/Printer.h"

namespace qv::test {

class FakePrinter : public Printer {
 public:
  FakePrinter() = default;
  // Also notes the progress bar's value as each line is printed.
  explicit FakePrinter(const WindowModels& windows) : windows_(&windows) {}

  // What it was given.
  std::string printerName;
  std::vector<std::string> lines;
  std::vector<int> barAtLine;  // with the windows given: the progress bar at each line
  int begun = 0, ended = 0;

  // Failures, each the description of a Failed result; empty: none.
  std::string beginError, endError;
  int failLine = 0;  // 1-based line that fails; 0: none
  std::string lineError = "Out of paper";

  PrintResult BeginDocument(const std::string& name) override;
  PrintResult PrintLine(const std::string& line) override;
  PrintResult EndDocument() override;

 private:
  const WindowModels* windows_ = nullptr;
};

}  // namespace qv::test
