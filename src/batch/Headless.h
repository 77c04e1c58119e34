#pragma once
// A form run without a window: the entries of a data file composed into the form
// text that Submit would send, and that text shown, mailed or printed. The
// program folder's settings choose the mail transport as they do for the window;
// the data file is read through a copy, so neither it nor the entries of a window
// running beside are touched. The entries are checked as the window checks them on
// the way to Submit: with a required field empty, or no entries at all, nothing is
// composed, sent or printed.
#include <iosfwd>
#include <string>

#include "model/ProgramFolders.h"

namespace qv {
class Clock;
class Printer;
}  // namespace qv

namespace qv::batch {

struct HeadlessRequest {
  std::string programFolder;  // the folder of the running program
  std::string formFile;       // the form script
  std::string dataFile;       // the entries (.qvd)
  Clock* clock = nullptr;
  // Where the settings file and the Outbox are: the window's folders, portable
  // (all in programFolder) unless told otherwise.
  ProgramFolders folders;
  bool json = false;  // --compose --json: the entries as the mail's data part gives them
};

// quorvane --compose FORM DATA: the form text (with --json the data document) on
// `out`; 0, or 1 with the reason on `err`.
int ComposeCommand(const HeadlessRequest& request, std::ostream& out, std::ostream& err);
// quorvane --submit FORM DATA: mailed as Submit mails it; the outcome on `err`.
int SubmitCommand(const HeadlessRequest& request, std::ostream& err);
// quorvane --print PRINTER FORM DATA: printed on the named printer; the outcome on `err`.
int PrintCommand(const HeadlessRequest& request, const std::string& printerName, Printer& printer,
                 std::ostream& err);

}  // namespace qv::batch
