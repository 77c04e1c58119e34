/*
 * Plays a printer that records the job and fails at the points a test has set. Every call is
 * counted or stored before its failure is decided, so failed calls leave their trace as well.
 */
#include "support/FakePrinter.h"

namespace qv::test {

PrintResult FakePrinter::BeginDocument(const std::string& name) {
  ++begun;
  printerName = name;
  if (!beginError.empty()) return PrintResult::Fail(PrintError::Failed, beginError);
  return {};
}

PrintResult FakePrinter::PrintLine(const std::string& line) {
  lines.push_back(line);
  if (windows_) barAtLine.push_back(windows_->progressWindow[ProgressControl::ProgressBar].value);
  // The line is already stored, so with `failLine` 2 the second call fails and `lines` holds two
  // entries.
  if (failLine == static_cast<int>(lines.size())) return PrintResult::Fail(PrintError::Failed, lineError);
  return {};
}

PrintResult FakePrinter::EndDocument() {
  ++ended;
  if (!endError.empty()) return PrintResult::Fail(PrintError::Failed, endError);
  return {};
}

}  // namespace qv::test
