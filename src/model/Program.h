#pragma once
// A whole run of the program: how it was set up, the form being filled in, the
// window models and the services. A routine takes the narrowest of these pieces
// that it needs; only those that work across them (the event handlers, start-up,
// the page steps) take the whole program.
#include "model/FormSession.h"
#include "model/RunSetup.h"
#include "model/Services.h"
#include "model/WindowModels.h"

namespace qv {

struct Program : RunSetup, FormSession, WindowModels, Services {
  // Gives "Next >" its role and the caption that says it.
  void SetNextButtonRole(NextButtonRole role);
};

}  // namespace qv
