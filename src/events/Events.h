#pragma once
// The event handlers of the windows: what each button, menu item and window event
// runs. The Qt layer calls these and nothing else of the core once the program
// runs (main() prepares the folders and the command line before the Load event).
#include <string_view>

#include "model/Program.h"
#include "shell/Screen.h"

namespace qv {

// The Load event: start-up.
void OnMainLoad(Program& program);
// A Click of a main-window control or menu item; a control without a command
// does nothing.
void OnMainClick(Program& program, MainControl control);
// The window's close box, the system menu or Alt+F4: Exit, with its question.
// While long work runs it is Cancel instead: the work ends first and says how.
void OnMainClose(Program& program);
// The Edit menu opens.
void OnEditMenuOpen(Screen screen);
// A short while after the user changed a field of the main window, and again while
// the changes go on: the savepoint of the page is due.
void OnSavepointDue(Program& program);
// The user changed a field of the main window while the page shows problems that
// "Next >" found: the marks of those mended go.
void OnMainFieldChanged(Program& program);
// An Edit link of the review page: opens the page of that section.
void OnReviewEdit(Program& program, int page);
// The window was resized, minimised, maximised or restored (outer size in the model).
void OnMainResize(WindowModels& windows);
// The form file shown changed on disk while its author watches it: read again.
void OnFormFileChanged(Program& program);

// At start-up (from OnMainLoad) and then every kOutboxRetryMinutes: the Outbox
// sends what waits, in the background.
void OnOutboxDue(Program& program);
// Background work has left news (Ui::BackgroundNews): the window's thread takes it.
void OnBackgroundNews(Program& program);

// The Outbox window (File > Outbox...): a row chosen (arrows), Open (Enter), Send
// Now, Delete (the Delete key), and Close (Esc or the close box).
void OnOutboxSelect(WindowModels& windows, int row);
void OnOutboxOpen(Program& program);
void OnOutboxSendNow(Program& program);
void OnOutboxDelete(Program& program);
void OnOutboxClose(WindowModels& windows);

// The Preferences dialog: a Click of Add, Remove, Replace or OK (Enter in the
// value box is Add); the user selecting an entry of the table; Esc or the close box.
void OnPrefsClick(Program& program, PrefsControl control);
void OnPrefsSelect(WindowModels& windows);
void OnPrefsCancel(Screen screen);

// The progress window's Cancel (or Esc there): stops the long work running now.
void OnProgressCancel(Screen screen);

// The About box: OK, or Esc.
void OnAboutOk(Screen screen);

}  // namespace qv
