#pragma once
// The About box frmAbout.
#include <string>

#include "shell/Screen.h"

namespace qv {

void ShowAbout(Screen screen);  // loads once per run, then shows modally
void AboutOk(Screen screen);

}  // namespace qv
