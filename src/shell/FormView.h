#pragma once
// The form as the main window shows it: the run (its folders, and the auto-fill
// entries of its settings), the form session and the window models. The page
// routines and the status bar work on these three and need neither the ports nor
// anything else, so they take a FormView; a caller holding the whole program hands
// it over as it is.
#include "store/FormFiles.h"

namespace qv {

struct RunSetup;
struct FormSession;
struct WindowModels;
struct Program;

struct FormView {
  FormView(RunSetup& run, FormSession& form, WindowModels& windows)
      : run(run), form(form), windows(windows) {}
  FormView(Program& program);  // not explicit: the program holds all three
  // The form's files, to read or to store the page through.
  operator FormFiles() const { return {run, form}; }
  operator FormStore() const { return {run, form}; }

  RunSetup& run;
  FormSession& form;
  WindowModels& windows;
};

}  // namespace qv
