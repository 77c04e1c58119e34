#pragma once
// The window front end is a module the program opens only for a run with windows
// (and for --print, which draws its pages with Qt): the commands without a window
// then map none of the Qt libraries. Both sides include this header alone.

namespace qv::qt {

// The module's one export: runs the program with its windows (or --print) for
// the command line as main got it, and gives the exit code.
using WindowModuleEntry = int (*)(int argc, char** argv);
inline constexpr const char* kWindowModuleEntry = "quorvane_window_main";
inline constexpr const char* kWindowModuleFile = "libquorvane_window.so";

}  // namespace qv::qt
