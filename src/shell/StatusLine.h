#pragma once
// The main window's status bar: where the user is in the form, and while a long
// operation runs, what it is doing.
#include <string>

#include "model/Window.h"
#include "shell/FormView.h"

namespace qv {

// "Page 3 of 7": the page shown among the pages the current answers lead through.
// Empty while no page of a form is shown.
std::string PagePosition(FormFiles files);

// "2 fields need attention": the fields of the page shown that carry a problem's
// mark; empty when none does.
std::string AttentionNote(const Window& main);

// "3 forms waiting in the Outbox" ("1 form waiting in the Outbox"); empty when
// none waits.
std::string OutboxWaitingNote(int waiting);

// Works out the page position, the fields that need attention and the forms
// waiting in the Outbox, followed by what the last command did and the form's
// note for its author, each if any, and shows it (ShowStatusBar).
void UpdateStatusBar(FormView view);
// Puts what the user should know now into the status bar: the progress window's
// status text while it is open and has one, else what UpdateStatusBar last worked
// out. Long work reports through this alone, as the page does not change under it.
void ShowStatusBar(WindowModels& windows);

}  // namespace qv
