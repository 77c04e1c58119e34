#pragma once
// The windows as the user sees them: their models and the ports that show them.
// The dialogs and menus of the shell work on these two pieces and nothing else of
// the program, so they take a Screen; a caller holding the whole program hands it
// over as it is.
#include "model/Services.h"
#include "model/WindowModels.h"

namespace qv {

struct Program;

struct Screen {
  Screen(WindowModels& windows, Services& services) : windows(windows), services(services) {}
  Screen(Program& program);  // not explicit: a caller holding the program passes it as it is

  WindowModels& windows;
  Services& services;
};

}  // namespace qv
