#pragma once
// The state a form begins in, shared by a fresh form and an opened form.
#include <string>

#include "model/Program.h"

namespace qv::lifecycle {

// Hides the field groups, shows page 1's instruction, empties the scratch store
// and sets the wizard buttons for page 1.
void ShowPageOne(Program& program);

// Says what is wrong with a chosen file that is no form script; empty when it is one.
std::string ScriptFileProblem(const std::string& path);
// Makes a form script the active one and takes its title, page picture and page count.
void UseFormScript(Program& program, const std::string& path);

// Deletes SCRATCH1.TXT and creates it again empty; failures are passed over.
void EmptyScratchStore(Program& program);

}  // namespace qv::lifecycle
