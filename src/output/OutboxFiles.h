#pragma once
// The Outbox folder's files: the forms waiting (*.eml, oldest first), those sent
// (Sent/), and the program's own notes beside them in a folder of its own
// (.quorvane/): the last error of each form's last failed try, and the lock that
// keeps two senders of the Outbox apart. A form's own file stays as it is: it is
// what is sent.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "model/OutboxWindow.h"
#include "platform/FileOps.h"

namespace qv {

class Clock;

// The *.eml files waiting in the Outbox, oldest first (their names begin with the time).
std::vector<std::string> OutboxMessages(const std::string& folder);

// The address of a stored message's To header: what is inside its angle brackets.
std::string RecipientOf(std::string_view text);

// Asked before a form goes again that a server may already have delivered.
std::string PossiblySentQuestion(const std::string& subject, const std::string& when);

// The folder of the program's notes on the Outbox, and the lock in it that one
// sender at a time holds, across the copies of the program.
std::string OutboxNotesFolder(const std::string& outbox);
std::string OutboxLockFile(const std::string& outbox);

// Why the last try of a form failed, kept beside it (one line) as the screen
// showed it, in the user's language; empty when none did.
FileResult KeepLastError(const std::string& message, const std::string& why);
std::string LastErrorOf(const std::string& message);
void ForgetLastError(const std::string& message);

// Moves a sent form into Outbox/Sent, its last error going with it; the error
// says why it could not be moved.
FileResult MoveToSent(const std::string& message);
// Deletes a form from the Outbox or its Sent folder, with its last error.
FileResult DeleteOutboxMessage(const std::string& message);

// Every form of the Outbox, read: the waiting ones oldest first, then the sent ones
// newest first. A file that cannot be read is listed with why.
std::vector<OutboxItem> ListOutbox(const std::string& folder);

}  // namespace qv
