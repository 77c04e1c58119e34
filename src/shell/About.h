#pragma once
// The About box frmAbout.
#include <string>

#include "model/Program.h"

namespace qv {

void ShowAbout(Program& program);  // loads once per run, then shows modally
void AboutOk(Program& program);

}  // namespace qv
