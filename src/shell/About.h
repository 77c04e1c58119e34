#pragma once
// The About box frmAbout.
#include <string>

#include "model/Program.h"

namespace qv {

// "1." and the revision with at least two digits: 5 -> "1.05".
std::string RevisionText(int revision);
void ShowAbout(Program& program);  // loads once per run, then shows modally
void AboutOk(Program& program);

}  // namespace qv
