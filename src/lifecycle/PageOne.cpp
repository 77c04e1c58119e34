#include "lifecycle/PageOne.h"

#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "store/Scratch.h"
#include "store/Script.h"

namespace qv::lifecycle {

void EmptyScratchStore(Program& program) {
  const std::string path = ScratchPath(program);
  RemoveFile(path);       // a missing store is no failure
  CreateEmptyFile(path);  // truncates one that could not be deleted
  program.unstoredEdits.clear();
  program.entriesUnsent = false;
}

void ShowPageOne(Program& program) {
  Window& main = program.frmMain;
  for (const char* frame : {"XSCROLL", "EDITS", "RADIOS", "CHECKS", "LISTS", "EDITLISTS"})
    main[frame].visible = false;
  main["INSTRUCT"].caption = GetScriptValue(program, "I1");  // already trimmed
  program.CurrentPage = 1;
  main["btnBack"].enabled = false;
  EmptyScratchStore(program);
  main["SCROLL1"].maxLength = 3072;
  ResetFieldGroups(program);
  Control& next = main["btnNext"];
  next.enabled = true;
  next.caption = "Next >";
  MarkPageShown(program);
}

}  // namespace qv::lifecycle
