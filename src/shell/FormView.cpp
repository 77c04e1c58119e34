/*
 * Points a FormView's three references at one program, which must outlive the view.
 */
#include "shell/FormView.h"

#include "model/Program.h"

namespace qv {

FormView::FormView(Program& program) : run(program), form(program), windows(program) {}

}  // namespace qv
