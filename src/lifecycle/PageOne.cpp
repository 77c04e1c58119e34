#include "lifecycle/PageOne.h"

#include "model/Program.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "store/Scratch.h"
#include "store/Script.h"
#include "store/Session.h"

namespace qv::lifecycle {

void EmptyScratchStore(Program& program) {
  const std::string path = ScratchPath(program);
  (void)RemoveFile(path);       // a missing store is no failure
  (void)CreateEmptyFile(path);  // truncates one that could not be deleted; a store that
                                // cannot be made is said by the first write to it
  program.unstoredEdits.clear();
  program.entriesUnsent = false;
  NoteSessionState(program);
}

void ShowPageOne(Program& program) {
  Window& main = program.mainWindow;
  for (MainControl frame : fields::kFrames) main[frame].visible = false;
  main[MainControl::Instruction].caption = pages::ShownInstruction(program, 1);  // already trimmed
  program.currentPage = 1;
  // A choice recorded in the form before would skip pages of this one, and count
  // them out of the status bar's page count, before anything was chosen here.
  program.recordedChoice = 0;
  program.lastPageShown = false;
  program.reviewEditPage = 0;
  program.sentFormText.clear();
  main[MainControl::BackButton].enabled = false;
  EmptyScratchStore(program);
  main[MainControl::Notes].maxLength = 3072;
  ResetFieldGroups(program);
  Control& next = main[MainControl::NextButton];
  next.enabled = true;
  program.SetNextButtonRole(NextButtonRole::Next);
  FocusFirstField(program);
  MarkPageShown(program);
}

}  // namespace qv::lifecycle
