#pragma once
// The printer as a line printer: one document on the printer chosen in the
// printer dialog, one printed line per call.
#include <string>

namespace qv {

struct PrintResult {
  bool ok = true;
  std::string error;  // the description when !ok
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual PrintResult BeginDocument(const std::string& printerName) = 0;
  virtual PrintResult PrintLine(const std::string& line) = 0;
  // Ends the document, which sends the job to the printer.
  virtual PrintResult EndDocument() = 0;
};

}  // namespace qv
