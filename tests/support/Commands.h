#pragma once
// The engine's commands as a click runs them: reporting to the program's own
// progress window, whose state the tests look at.
#include "exchange/Exchange.h"
#include "output/Output.h"
#include "shell/Progress.h"

namespace qv::test {

inline CommandOutcome NextPage(Program& program, OnLastPage onLast = OnLastPage::Submit) {
  ProgressWindow progress(program);
  return qv::NextPage(program, progress, onLast);
}
inline bool SubmitForm(Program& program) {
  ProgressWindow progress(program);
  return qv::SubmitForm(program, progress);
}
inline bool SubmitFromMenu(Program& program) {
  ProgressWindow progress(program);
  return qv::SubmitFromMenu(program, progress);
}
inline bool PrintFormText(Program& program) {
  ProgressWindow progress(program);
  return qv::PrintFormText(program, progress);
}
inline void SendOutbox(Program& program) {
  ProgressWindow progress(program);
  qv::SendOutbox(program, progress);
}
inline void ExportData(Program& program) {
  ProgressWindow progress(program);
  qv::ExportData(program, progress);
}
inline void ImportData(Program& program) {
  ProgressWindow progress(program);
  qv::ImportData(program, progress);
}

}  // namespace qv::test
