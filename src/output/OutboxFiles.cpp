/*
 * Works on the Outbox as a folder of .eml files: waiting messages lie in it, sent ones in its Sent
 * folder, and a notes folder inside it has the place for the lock file and for each message's last
 * error. The state is in the files alone, so ListOutbox reads it anew at each call and builds its
 * items from the headers and the kept errors. KeepLastError writes such a note; MoveToSent and
 * DeleteOutboxMessage drop it once the message has left the folder.
 */
#include "output/OutboxFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "output/mail/MailMessage.h"
#include "platform/Text.h"
#include "platform/Translate.h"

namespace qv {

namespace {

constexpr std::string_view kNotes = ".quorvane";
constexpr std::string_view kErrorEnding = ".error";
constexpr size_t kErrorLimit = 4096;

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }
std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string ErrorFile(const std::string& message) {
  // For "a.eml" the note is "a.eml.error" in the notes folder. The place is worked out from the
  // path's text alone, so it can still be found after the message is moved or deleted.
  return FolderFile(OutboxNotesFolder(FolderOf(message)), NameOf(message) + std::string(kErrorEnding));
}

std::vector<std::string> EmlFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list, and an error on the way ends it with the
  // files found so far. Directory order is unspecified, hence the sort afterwards.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && ToLower(it->path().extension().string()) == ".eml")
      files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A form's title and time as its subject gives them ("Title - date"), else the
// subject and the message's Date.
void TitleAndTime(const StoredHeaders& headers, OutboxItem& item) {
  // The last separator counts, as a title may hold one itself: "Leave - summer - 3 May" gives the
  // title "Leave - summer" and the time "3 May".
  const size_t dash = headers.subject.rfind(" - ");
  if (dash == std::string::npos) {
    item.title = headers.subject;
    item.time = headers.date;
    return;
  }
  item.title = headers.subject.substr(0, dash);
  item.time = headers.subject.substr(dash + 3);
}

OutboxItem ItemOf(const std::string& file, bool sent) {
  OutboxItem item;
  item.file = file;
  item.sent = sent;
  std::string text;
  if (FileResult read = ReadWholeFile(file, text, kTextFileLimit, FileKind::Working); !read) {
    // A message that cannot be read still gets its entry in the list, under its file name and with
    // the cause.
    item.title = NameOf(file);
    item.lastError = Filled(Translated("MailFailure", "the file could not be read: %1"), {read.error});
    return item;
  }
  const StoredHeaders headers = ReadStoredHeaders(text);
  item.recipient = RecipientOf(text);
  TitleAndTime(headers, item);
  if (sent) return item;
  item.lastError = LastErrorOf(file);
  if (!headers.possiblySent.empty() && item.lastError.empty())
    item.lastError =
        Filled(Translated("MailFailure",
                          "it may already have been delivered on %1, so it waits until you send it again"),
               {ShownDate(headers.possiblySent)});
  return item;
}

}  // namespace

std::vector<std::string> OutboxMessages(const std::string& folder) { return EmlFiles(folder); }

std::string RecipientOf(std::string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.empty()) break;  // the end of the headers
    if (line.size() > 3 && ToLower(line.substr(0, 3)) == "to:") {
      size_t open = line.rfind('<'), close = line.rfind('>');
      if (open != std::string_view::npos && close != std::string_view::npos && open < close)
        return std::string(line.substr(open + 1, close - open - 1));
      return TrimBlanks(line.substr(3));
    }
    // Steps over the two characters of the line break; after a last line without one this lies
    // beyond the end, which stops the loop.
    start = end + 2;
  }
  return {};
}

std::string PossiblySentQuestion(const std::string& subject, const std::string& when) {
  return Filled(Translated("Message",
                           "The form \"%1\" may already have been delivered: on %2 the mail server had "
                           "received all of it but did not confirm it. Send it again?"),
                {subject, ShownDate(when)});
}

std::string OutboxNotesFolder(const std::string& outbox) { return FolderFile(outbox, kNotes); }

std::string OutboxLockFile(const std::string& outbox) {
  return FolderFile(OutboxNotesFolder(outbox), "sending.lck");
}

FileResult KeepLastError(const std::string& message, const std::string& why) {
  // The Outbox and its notes are the program's own: no link is followed into them.
  if (FileResult made = MakeWorkingFolder(OutboxNotesFolder(FolderOf(message)), 2); !made) return made;
  // The cut comes before the newline is added, so a note has at most 4096 bytes plus one, within
  // the limit LastErrorOf reads with. Line breaks become blanks to keep it on one line.
  std::string line = why.substr(0, kErrorLimit);
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  return WriteFileAtomic(ErrorFile(message), line + "\n", Durability::ContentOnly);
}

std::string LastErrorOf(const std::string& message) {
  std::string text;
  // A note that is absent or unreadable counts as no error kept.
  if (!ReadWholeFile(ErrorFile(message), text, kErrorLimit + 2, FileKind::Working)) return {};
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void ForgetLastError(const std::string& message) {
  std::error_code ec;
  if (std::filesystem::exists(ErrorFile(message), ec)) (void)RemoveFile(ErrorFile(message));
}

FileResult MoveToSent(const std::string& message) {
  const std::string sentFolder = FolderFile(FolderOf(message), "Sent");
  // No link: the form would go where it leads.
  if (FileResult made = MakeWorkingFolder(sentFolder, 2); !made) return made;
  std::error_code ec;
  std::filesystem::rename(message, FolderFile(sentFolder, NameOf(message)), ec);
  if (ec) return FileResult::Fail(FileError::Other, ec.message());
  // This waits until the rename has worked, so a message that stays in the Outbox keeps its error.
  ForgetLastError(message);
  return FileResult::Ok();
}

FileResult DeleteOutboxMessage(const std::string& message) {
  FileResult removed = RemoveFile(message);
  if (removed) ForgetLastError(message);
  return removed;
}

std::vector<OutboxItem> ListOutbox(const std::string& folder) {
  std::vector<OutboxItem> items;
  for (const std::string& file : EmlFiles(folder)) items.push_back(ItemOf(file, false));
  std::vector<std::string> sent = EmlFiles(FolderFile(folder, "Sent"));
  // Names are sorted upwards, so walking backwards lists the sent messages from the last name to
  // the first, after all the waiting ones.
  for (auto it = sent.rbegin(); it != sent.rend(); ++it) items.push_back(ItemOf(*it, true));
  return items;
}

}  // namespace qv
