#pragma once
// The state a form begins in, shared by a fresh form and an opened form.
#include <cstdint>
#include <string>
#include <vector>

#include "check/FormCheck.h"
#include "store/FormFiles.h"

namespace qv {
struct Program;
}  // namespace qv

namespace qv::lifecycle {

// Hides the field groups, shows page 1's instruction, empties the scratch store
// and sets the wizard buttons for page 1.
void ShowPageOne(Program& program);

// Says what is wrong with a chosen file that is no form script; empty when it is one.
std::string ScriptFileProblem(const std::string& path);
// The same for a form named on the command line, where a file that cannot be read
// is said the way a terminal says it: "Cannot open /full/path: No such file or
// directory."
std::string FormFileProblem(const std::string& path);
// The checker's findings on the active form script, taken as the program takes it:
// the default form or one from a file, its pictures where the program finds them.
std::vector<check::Finding> CheckActiveForm(FormFiles files);
// How the checker takes the active form script.
check::FormSource SourceOfActiveForm(FormFiles files);
// A form script at least this large is checked off the window's thread.
inline constexpr std::uintmax_t kLargeFormBytes = 1024 * 1024;

// A path made absolute, as a message names a file.
std::string FullPath(const std::string& path);
// Makes a form script the active one and takes its title, page picture and page count.
void UseFormScript(Program& program, const std::string& path);

// Deletes SCRATCH1.TXT and creates it again empty; failures are passed over.
void EmptyScratchStore(Program& program);

}  // namespace qv::lifecycle
