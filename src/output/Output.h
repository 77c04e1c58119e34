#pragma once
// The form text, its mail submission and its printing.
#include <string>

#include "shell/Program.h"

namespace qv {

// Writes SCRATCH2.TXT and returns the mail body (LF CR before every line).
std::string ComposeFormText(Program& program);
void SubmitForm(Program& program);
void PrintFormText(Program& program);

}  // namespace qv
