#pragma once
// The Outbox window's own routines, on its model alone: a fresh listing shown
// with the same form still chosen, the choice, the question before a deletion,
// and closing. What reads, sends or deletes the files is in output/OutboxSending.h.
#include <string>
#include <vector>

#include "model/WindowModels.h"

namespace qv {

// Puts a listing into the window and the count of those waiting into the status
// bar's model; the form chosen stays chosen while it is listed (by its file),
// and the one opened stays open.
void ShowOutboxListing(WindowModels& windows, std::vector<OutboxItem> items);
// The user chose a row (-1: none); the note of the last command goes with the
// form it was about.
void SelectOutboxItem(WindowModels& windows, int row);
// The form chosen, or nullptr.
const OutboxItem* ChosenOutboxItem(const WindowModels& windows);
// Asked before the form is deleted; names it by its title, recipient and time.
std::string DeleteOutboxQuestion(const OutboxItem& item);
// Esc or Close: the window goes, and the form opened with it.
void CloseOutboxWindow(WindowModels& windows);

}  // namespace qv
