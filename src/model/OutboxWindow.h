#pragma once
// The Outbox window's model: the forms waiting in the Outbox folder and those
// sent from it, the one chosen, the text of the one opened to read, and what the
// last command of the window did. The status bar reads the count of those waiting.
#include <string>
#include <vector>

namespace qv {

struct OutboxItem {
  std::string file;   // the message file's path
  bool sent = false;  // in Outbox/Sent; else waiting
  std::string recipient, title, time;
  std::string lastError;  // why its last try failed; empty when none did
  bool operator==(const OutboxItem&) const = default;
};

struct OutboxWindow {
  bool visible = false;
  // Waiting forms oldest first, then the sent ones newest first.
  std::vector<OutboxItem> items;
  int selected = -1;        // the item chosen, -1: none
  std::string readingFile;  // the form opened to read; empty: none is open
  std::string reading;      // its text
  std::string note;         // what the window's last command did, or is doing
  int waiting = 0;          // forms waiting in the Outbox, as last listed
  bool sending = false;     // a form of the window's is on its way now
};

}  // namespace qv
