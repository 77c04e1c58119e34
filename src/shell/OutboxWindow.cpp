#include "shell/OutboxWindow.h"
#include "platform/Translate.h"

#include <algorithm>

namespace qv {

void ShowOutboxListing(WindowModels& windows, std::vector<OutboxItem> items) {
  OutboxWindow& w = windows.outbox;
  const std::string chosen = w.selected >= 0 && w.selected < static_cast<int>(w.items.size())
                                 ? w.items[static_cast<size_t>(w.selected)].file
                                 : std::string();
  w.items = std::move(items);
  w.waiting = static_cast<int>(
      std::count_if(w.items.begin(), w.items.end(), [](const OutboxItem& i) { return !i.sent; }));
  const auto at =
      std::find_if(w.items.begin(), w.items.end(), [&](const OutboxItem& i) { return i.file == chosen; });
  if (at != w.items.end())
    w.selected = static_cast<int>(at - w.items.begin());
  else
    w.selected =
        w.items.empty() ? -1 : std::min(std::max(w.selected, 0), static_cast<int>(w.items.size()) - 1);
  // A form sent or deleted meanwhile is no longer there to read.
  if (!w.readingFile.empty() && std::none_of(w.items.begin(), w.items.end(),
                                             [&](const OutboxItem& i) { return i.file == w.readingFile; })) {
    w.readingFile.clear();
    w.reading.clear();
  }
}

void SelectOutboxItem(WindowModels& windows, int row) {
  OutboxWindow& w = windows.outbox;
  const int chosen = row >= 0 && row < static_cast<int>(w.items.size()) ? row : -1;
  // What the last command did was about the form chosen then.
  if (chosen != w.selected) w.note.clear();
  w.selected = chosen;
}

const OutboxItem* ChosenOutboxItem(const WindowModels& windows) {
  const OutboxWindow& w = windows.outbox;
  if (w.selected < 0 || w.selected >= static_cast<int>(w.items.size())) return nullptr;
  return &w.items[static_cast<size_t>(w.selected)];
}

std::string DeleteOutboxQuestion(const OutboxItem& item) {
  const std::string named =
      item.recipient.empty()
          ? (item.time.empty()
                 ? Filled(Translated("Message", "\"%1\""), {item.title})
                 : Filled(Translated("Message", "\"%1\" of %2"), {item.title, ShownDate(item.time)}))
          : (item.time.empty() ? Filled(Translated("Message", "\"%1\" to %2"), {item.title, item.recipient})
                               : Filled(Translated("Message", "\"%1\" to %2 of %3"),
                                        {item.title, item.recipient, ShownDate(item.time)}));
  return Filled(item.sent
                    ? Translated("Message", "Delete the sent form %1?")
                    : Translated("Message", "Delete the form %1? It has not been sent and will be lost."),
                {named});
}

void CloseOutboxWindow(WindowModels& windows) {
  OutboxWindow& w = windows.outbox;
  w.visible = false;
  w.readingFile.clear();
  w.reading.clear();
}

}  // namespace qv
