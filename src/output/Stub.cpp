// Placeholder bodies until the output subsystem lands; delete this file then.
#include "output/Output.h"
#include "output/mail/MailService.h"
#include "shell/Progress.h"
namespace qv {
std::string ComposeFormText(Program&) { return {}; }
void SubmitForm(Program&) {}
void PrintFormText(Program&) {}
std::unique_ptr<MailService> MakeMailService(Program&) { return nullptr; }
void ShowProgress(Program&, std::string_view) {}
void ShowProgress(Program&, int) {}
void ShowStatus(Program&, std::string_view) {}
}  // namespace qv
