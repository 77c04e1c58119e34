#pragma once
// The state a form begins in, shared by a fresh form and an opened form.
#include "shell/Program.h"

namespace qv::lifecycle {

// Hides the field groups, shows page 1's instruction, empties the scratch store
// and sets the wizard buttons for page 1.
void ShowPageOne(Program& program);

// Deletes SCRATCH1.TXT and creates it again empty; failures are passed over.
void EmptyScratchStore(Program& program);

}  // namespace qv::lifecycle
