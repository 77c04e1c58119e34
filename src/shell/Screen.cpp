#include "shell/Screen.h"

#include "model/Program.h"

namespace qv {

Screen::Screen(Program& program) : windows(program), services(program) {}

}  // namespace qv
