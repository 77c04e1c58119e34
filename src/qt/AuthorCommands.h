#pragma once
// --print: a form printed without a window. No X server or desktop is needed: the
// pages are drawn offscreen. (--compose and --submit need no Qt at all and are run
// by the program itself, src/qt/main.cpp.)
#include "model/CommandLine.h"

namespace qv::qt {

// Prints as the command line says and gives the exit code.
int RunPrintCommand(int argc, char** argv, const CommandLine& line);

}  // namespace qv::qt
