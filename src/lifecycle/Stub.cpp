// Placeholder bodies until the lifecycle and exchange subsystems land; delete this file then.
#include "exchange/Exchange.h"
#include "lifecycle/Lifecycle.h"
#include "shell/FileDialogs.h"
namespace qv {
void StartUp(Program&) {}
void StartFreshForm(Program&) {}
void OpenForm(Program&) {}
void ExportData(Program&) {}
void ImportData(Program&) {}
void WriteDataFile(Program&) {}
void ReadDataFile(Program&) {}
void ShowOpen(Program&) {}
void ShowSave(Program&) {}
std::string ChooseFile(Program&, bool, std::string_view, std::string_view) { return {}; }
PrinterChoice ShowPrinter(Program&) { return {}; }
}  // namespace qv
