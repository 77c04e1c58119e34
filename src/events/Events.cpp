/*
 * Turns window events into calls on the core. Menu and button clicks go through one table, where
 * the commands that move through the form or send it on pass through RunFormCommand and the others
 * run directly. Handlers that work on the program mostly check first that it has not ended, and
 * those that change attachments finish in AttachmentsChanged. A command may end the program, so
 * the flag is tested again before the status bar is touched.
 */
#include "events/Events.h"

#include "events/CommandController.h"

#include <functional>
#include <map>

#include "exchange/Exchange.h"
#include "lifecycle/Lifecycle.h"
#include "output/OutboxSending.h"
#include "output/Output.h"
#include "output/Review.h"
#include "pages/Attachments.h"
#include "output/mail/ConnectionTest.h"
#include "pages/FieldTypes.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Translate.h"
#include "shell/About.h"
#include "shell/EditCommands.h"
#include "shell/FileDialogs.h"
#include "shell/MailPrefs.h"
#include "shell/MainRoutines.h"
#include "shell/OutboxWindow.h"
#include "shell/Prefs.h"
#include "shell/Progress.h"
#include "shell/StatusLine.h"
#include "shell/StickyLayout.h"

namespace qv {

namespace {

// A command that moves through the form or sends it on, through the one door.
template <FormCommand command>
void Through(Program& program) {
  (void)RunFormCommand(program, command);
}

void SendOutboxCommand(Program& program) {
  ProgressWindow progress(program);
  SendOutbox(program, progress);
}

// After the attachment list changed: the page's marks are brought up to date (a
// file refused keeps its reason at the list), and the savepoint is taken at once,
// so that a crash from here on still finds the files attached.
void AttachmentsChanged(Program& program) {
  Control& list = program.mainWindow[MainControl::FileList];
  // The refusal is taken out first because the refresh below works on the page's problem marks and
  // could replace it. Put back afterwards, it wins over whatever the refresh left at the list.
  std::string refused = std::move(list.problem);
  // A moved-from string has no guaranteed content, so it is emptied explicitly before the refresh.
  list.problem.clear();
  OnMainFieldChanged(program);
  if (!refused.empty()) list.problem = std::move(refused);
  // Needed although OnMainFieldChanged can update the bar too: that happens only when the refresh
  // reports a change.
  UpdateStatusBar(program);
  TakeSavepoint(program);
}

void AddFileCommand(Program& program) {
  // The click table checks only whether the program has ended, so a click let through by a running
  // command has to be turned away here, before the file dialog opens.
  if (program.commandRunning) return;
  std::string patterns;
  for (const std::string& p : AcceptPatterns(pages::PageScriptValue(program, "ACCEPT")))
    patterns += (patterns.empty() ? "" : ";") + p;
  // The filter alternates labels and patterns, separated by bars. With the patterns *.pdf and
  // *.png it reads "Accepted files|*.pdf;*.png|All|*.*", the first label being translated; with no
  // patterns only the All pair remains.
  const std::string filter =
      patterns.empty() ? std::string("All|*.*")
                       : std::string(QV_TEXT("FileDialog", "Accepted files")) + "|" + patterns + "|All|*.*";
  const std::string path = ChooseFile(program, false, "", filter);
  // A cancelled dialog changes nothing, so no savepoint is taken.
  if (path.empty()) return;
  AttachFiles(program, {path});
  AttachmentsChanged(program);
}

void RemoveFileCommand(Program& program) {
  RemoveChosenAttachment(program);
  AttachmentsChanged(program);
}

}  // namespace

void OnMainLoad(Program& program) {
  StartUp(program);
  // A data file named on the command line is imported as Import Data would:
  // into the fresh default form start-up has just shown.
  if (!program.ended && !program.startDataFile.empty() &&
      MayImportDataFile(program, program, program.startDataFile)) {
    // ReadDataFile takes its source from program.dataFile, so this must be set before the call.
    // The question about another form's data has already been answered in the condition above.
    program.dataFile = program.startDataFile;
    ProgressWindow progress(program);
    ReadDataFile(program, progress);
  }
  // Comes after the import, so the Outbox starts only once the command line's data file has been
  // dealt with. The flag is tested again because start-up may have ended the program.
  if (!program.ended) OnOutboxDue(program);
  if (!program.ended) UpdateStatusBar(program);
}

void OnOutboxDue(Program& program) {
  if (!program.ended) SendOutboxInBackground(program);
}

void OnBackgroundNews(Program& program) {
  if (program.ended || !program.backgroundWork) return;
  // The news is taken in before the status bar is redrawn, so the bar can reflect it.
  program.backgroundWork->TakeNews();
  UpdateStatusBar(program);
}

void OnOutboxSelect(WindowModels& windows, int row) { SelectOutboxItem(windows, row); }

void OnOutboxOpen(Program& program) {
  if (!program.ended) OpenOutboxForm(program);
}

void OnOutboxSendNow(Program& program) {
  if (!program.ended) SendOutboxFormNow(program);
}

void OnOutboxDelete(Program& program) {
  if (program.ended) return;
  DeleteOutboxForm(program);
  UpdateStatusBar(program);
}

void OnOutboxClose(WindowModels& windows) { CloseOutboxWindow(windows); }

void OnMainClick(Program& program, MainControl control) {
  // Built at the first click and kept for later ones. An entry needs a routine that takes just the
  // program; the lambdas adapt routines that want it as two separate arguments.
  static const std::map<MainControl, std::function<void(Program&)>> commands = {
      {MainControl::NextButton, Through<FormCommand::Next>},
      {MainControl::BackButton, Through<FormCommand::Back>},
      {MainControl::ExitButton, ExitCommand},
      {MainControl::FreshFormMenu, Through<FormCommand::FreshForm>},
      {MainControl::OpenFormMenu, Through<FormCommand::OpenForm>},
      {MainControl::ImportDataMenu, Through<FormCommand::Import>},
      {MainControl::ExportDataMenu, Through<FormCommand::Export>},
      {MainControl::RecoverMenu, RecoverEntries},
      {MainControl::PreferencesMenu, [](Program& p) { ShowPreferences(p, p); }},
      {MainControl::PrintMenu, Through<FormCommand::Print>},
      {MainControl::SubmitMenu, Through<FormCommand::Submit>},
      {MainControl::SendOutboxMenu, SendOutboxCommand},
      {MainControl::OutboxMenu, ShowOutboxWindow},
      {MainControl::ExitMenu, ExitCommand},
      {MainControl::UndoMenu, EditUndo},
      {MainControl::CutMenu, EditCut},
      {MainControl::CopyMenu, EditCopy},
      {MainControl::PasteMenu, EditPaste},
      {MainControl::DeleteMenu, EditClear},
      {MainControl::HelpContentsMenu, [](Program& p) { ShowHelpContents(p, p); }},
      {MainControl::AboutMenu, ShowAbout},
      {MainControl::AddFileButton, AddFileCommand},
      {MainControl::RemoveFileButton, RemoveFileCommand},
  };
  auto it = commands.find(control);
  if (it == commands.end() || program.ended) return;
  // Cleared before the command runs, not after, because the command may leave a note of its own:
  // an export sets "Exported to ..." here.
  program.doneNote.clear();  // it told of the command before this one
  it->second(program);
  // Whatever the command did to the page or the answers, the status bar says where
  // the user is now.
  if (!program.ended) UpdateStatusBar(program);
}

void OnReviewEdit(Program& program, int page) {
  // A link followed while a command runs (a send letting events through) waits for none.
  if (program.ended || program.commandRunning) return;
  program.doneNote.clear();
  EditFromReview(program, page);
  UpdateStatusBar(program);
}

void OnMainClose(Program& program) {
  // Tested before anything else, so closing during long work only asks that work to stop. This
  // call then returns without running Exit.
  if (program.blockingWork) {
    CancelBlockingWork(program);
    return;
  }
  if (!program.ended) ExitCommand(program);
}

// The same cancel that the main window's close box gives while long work runs.
void OnProgressCancel(Screen screen) { CancelBlockingWork(screen); }

void OnSavepointDue(Program& program) {
  // A savepoint that falls due during long work is dropped here, not queued; a later due event
  // takes the next one.
  if (!program.ended && !program.blockingWork) TakeSavepoint(program);
}

void OnMainFieldChanged(Program& program) {
  if (program.ended) return;
  // The rules are checked against the program's own clock, and the status bar is redrawn only when
  // the refresh returns true.
  if (RefreshPageProblems(program, RuleContext::Now(program.clock))) UpdateStatusBar(program);
}

void OnFilesDropped(Program& program, const std::vector<std::string>& paths) {
  if (program.ended || program.commandRunning) return;
  // All dropped files are attached in one call, so a drop of five files leads to one refresh and
  // one savepoint.
  AttachFiles(program, paths);
  AttachmentsChanged(program);
}

void OnImagePasted(Program& program, std::string_view png) {
  if (program.ended || program.commandRunning) return;
  // A pasted image arrives as bytes without a file name, so one is made for it before it is
  // attached.
  AttachBytes(program, PastedImageName(program), png);
  AttachmentsChanged(program);
}

void OnEditMenuOpen(Screen screen) { UpdateEditMenu(screen); }

void OnMainResize(WindowModels& windows) { ResizeMainWindow(windows); }

void OnFormFileChanged(Program& program) {
  if (!program.ended) ReloadForm(program);
}

void OnPrefsClick(Program& program, PrefsControl control) {
  switch (control) {
    case PrefsControl::AddButton:
      return PrefsAdd(program);
    case PrefsControl::RemoveButton:
      return PrefsRemove(program);
    case PrefsControl::ReplaceButton:
      return PrefsReplace(program);
    case PrefsControl::OkButton:
      return PrefsOk(program, program);
    case PrefsControl::CancelButton:
      return PrefsCancel(program);
    case PrefsControl::TestConnectionButton:
      // The braces build a single argument out of two views of the same program.
      return TestConnectionOnPage({program, program});
    default:
      return;  // no command of its own
  }
}

void OnPrefsSelect(WindowModels& windows) { PrefsSelect(windows); }

// Esc and the close box end in the same routine as the Cancel button.
void OnPrefsCancel(Screen screen) { PrefsCancel(screen); }

void OnPrefsPage(WindowModels& windows, PrefsPage page) { ShowPrefsPage(windows, page); }

void OnPrefsTransportChosen(WindowModels& windows) { MailTransportChosen(windows); }

void OnAboutOk(Screen screen) { AboutOk(screen); }

}  // namespace qv
