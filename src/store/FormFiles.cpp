/*
 * Binds references into the program passed, which must outlive the object.
 */
#include "store/FormFiles.h"

#include "model/Program.h"

namespace qv {

FormFiles::FormFiles(const Program& program) : run(program), form(program) {}

FormStore::FormStore(Program& program) : run(program), form(program) {}

}  // namespace qv
