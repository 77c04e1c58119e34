#pragma once
// The printer as a line printer: one document on the printer chosen in the
// printer dialog, one printed line per call.
#include <string>

#include "platform/CancelToken.h"

namespace qv {

// What kept a document from printing.
enum class PrintError {
  None,
  NoPrinter,      // no printer is installed, or not the one asked for
  ModuleMissing,  // the printing module cannot be loaded
  Refused,        // the printer or the print system refused the job
  Failed,         // anything else
  Cancelled,      // the user pressed Cancel while the job was handed over
};

struct [[nodiscard]] PrintResult {
  bool ok = true;
  std::string error;  // the description when !ok
  PrintError kind = PrintError::None;
  static PrintResult Fail(PrintError kind, std::string error) { return {false, std::move(error), kind}; }
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual PrintResult BeginDocument(const std::string& printerName) = 0;
  virtual PrintResult PrintLine(const std::string& line) = 0;
  // Ends the document.
  virtual PrintResult EndDocument() = 0;
  // Hands the ended document to the print system, which sends the job to the
  // printer. It may wait on the print system, so it runs as long work: it touches
  // no window, and gives up soon after `cancel` is set. A printer that has
  // nothing to hand over has printed by the end of the document.
  virtual PrintResult HandOver(const CancelToken& cancel) {
    (void)cancel;
    return {};
  }
};

}  // namespace qv
