#pragma once
// What the form's files hang on: the run says where the program keeps its files and
// which script the command line names; the form session says which script was
// opened since, which store slot this copy owns and what the store could not take.
// The store's routines need both and nothing else of the program. A caller holding
// the whole program hands it over as it is.
namespace qv {

struct RunSetup;
struct FormSession;
struct Program;

// Reading: the script, the store and the paths of the form's files.
struct FormFiles {
  FormFiles(const RunSetup& run, const FormSession& form) : run(run), form(form) {}
  FormFiles(const Program& program);  // not explicit: the program holds both pieces

  const RunSetup& run;
  const FormSession& form;
};

// Writing the store, which keeps in the form session what the file could not take.
struct FormStore {
  FormStore(const RunSetup& run, FormSession& form) : run(run), form(form) {}
  FormStore(Program& program);  // not explicit: the program holds both pieces
  operator FormFiles() const { return {run, form}; }

  const RunSetup& run;
  FormSession& form;
};

}  // namespace qv
