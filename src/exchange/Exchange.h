#pragma once
// Export and import of the entered data (byte copies of the scratch store).

namespace qv {

struct Program;

void ExportData(Program& program);
void ImportData(Program& program);
void WriteDataFile(Program& program);
void ReadDataFile(Program& program);

}  // namespace qv
