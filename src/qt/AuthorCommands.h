#pragma once
// The commands that run a form without a window (--compose, --submit, --print):
// no X server or desktop is needed; printing draws its pages offscreen.
#include "model/CommandLine.h"

namespace qv::qt {

// Runs the command the command line names and gives the exit code.
int RunHeadlessCommand(int argc, char** argv, const CommandLine& line);

}  // namespace qv::qt
