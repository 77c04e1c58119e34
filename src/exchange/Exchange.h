#pragma once
// Export and import of the entered data (byte copies of the scratch store).

#include <string>

#include "store/FormFiles.h"

namespace qv {

struct Program;
struct Services;
class WorkProgress;

// File > Export Data...: stores the page shown and copies the store to a data file
// the user picks.
void ExportData(Program& program, WorkProgress& progress);
// File > Import Data...: a data file the user picks fills a fresh form.
void ImportData(Program& program, WorkProgress& progress);
void WriteDataFile(Program& program, WorkProgress& progress);
// Asks before a data file saved from another form fills this one; true to go on.
bool MayImportDataFile(FormFiles files, Services& services, const std::string& path);
void ReadDataFile(Program& program, WorkProgress& progress);

}  // namespace qv
