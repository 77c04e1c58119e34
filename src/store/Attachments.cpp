/*
 * Keeps attached bytes in files named by their sum and describes each in an AttachedFile. Keeping
 * a file fills in that description; reading it back uses the sum to find the copy, then size and
 * sum to check it. The record functions carry the description through a line of text, and the line
 * functions word it for people.
 */
#include "store/Attachments.h"

#include <cstdio>

#include "platform/Sha256.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "store/Scratch.h"

namespace qv {
namespace {

// Only lower-case hex digits pass. Slashes and dots do not, so a sum taken from a record cannot
// lead out of the attachments folder.
bool IsSum(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The folder of a path ("" for a bare name).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string AttachmentsFolder(FormFiles files) {
  return FolderFile(FolderOf(ScratchPath(files)), kAttachmentsFolder);
}

std::string AttachmentPath(FormFiles files, std::string_view sha256) {
  if (!IsSum(sha256)) return {};
  return FolderFile(AttachmentsFolder(files), sha256);
}

std::string AttachmentName(std::string_view pathOrName) {
  if (const size_t slash = pathOrName.find_last_of('/'); slash != std::string_view::npos)
    pathOrName.remove_prefix(slash + 1);
  std::string name;
  // The cast keeps the bytes of UTF-8 letters: where char is signed they are negative and would
  // count as below 0x20.
  for (char c : pathOrName)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) name += c;
  name = TrimBlanks(name);
  const size_t firstNotDot = name.find_first_not_of('.');
  // A name made only of dots, such as "..", is erased whole and becomes "attachment".
  name.erase(0, firstNotDot == std::string::npos ? name.size() : firstNotDot);
  return name.empty() ? std::string("attachment") : name;
}

FileResult KeepAttachment(FormFiles files, std::string_view name, std::string_view bytes,
                          AttachedFile& kept) {
  return KeepAttachmentIn(AttachmentsFolder(files), name, bytes, kept);
}

FileResult KeepAttachmentIn(const std::string& folder, std::string_view name, std::string_view bytes,
                            AttachedFile& kept) {
  AttachedFile file{AttachmentName(name), bytes.size(), Sha256Hex(bytes)};
  if (FileResult made = MakeWorkingFolder(folder); !made) return made;
  const std::string path = FolderFile(folder, file.sha256);
  std::string there;
  // A copy of the same bytes (the same file attached twice, or after a restart)
  // is used as it is; one that was spoiled is written again.
  if (!ReadWholeFile(path, there, bytes.size() + 1, FileKind::Working) || there != bytes)
    if (FileResult written = WriteFileAtomic(path, bytes, Durability::Full); !written) return written;
  // Set only once the copy is in place, so after a failure the caller's value is unchanged.
  kept = std::move(file);
  return FileResult::Ok();
}

FileResult ReadAttachment(FormFiles files, const AttachedFile& file, std::string& bytes) {
  const std::string path = AttachmentPath(files, file.sha256);
  if (path.empty()) return FileResult::Fail(FileError::Other, "a damaged record of the file");
  if (FileResult read = ReadWholeFile(path, bytes, file.size + 1, FileKind::Working); !read) return read;
  // The size is compared first, which spares hashing a copy of the wrong length.
  if (bytes.size() != file.size || Sha256Hex(bytes) != file.sha256) {
    // The caller gets no bytes that failed the check.
    bytes.clear();
    return FileResult::Fail(FileError::Other, "a copy that was changed since it was attached");
  }
  return FileResult::Ok();
}

std::string AttachmentRecord(const AttachedFile& file) {
  return file.sha256 + " " + std::to_string(file.size) + " " + file.name;
}

// Splits at the first two blanks only, so the name may hold blanks itself: after the sum, "12 my
// plan.pdf" gives size 12 and name "my plan.pdf".
std::optional<AttachedFile> ParseAttachmentRecord(std::string_view record) {
  const size_t first = record.find(' ');
  if (first == std::string_view::npos || !IsSum(record.substr(0, first))) return std::nullopt;
  const size_t second = record.find(' ', first + 1);
  if (second == std::string_view::npos || second == first + 1) return std::nullopt;
  uint64_t size = 0;
  for (char c : record.substr(first + 1, second - first - 1)) {
    // Stops before the next step could overflow: the largest size accepted is
    // 18446744073709551609, slightly below the 64-bit maximum.
    if (c < '0' || c > '9' || size > (UINT64_MAX - 9) / 10) return std::nullopt;
    size = size * 10 + static_cast<uint64_t>(c - '0');
  }
  // Cleaned again, since the record's text may hold a path or control characters.
  const std::string name = AttachmentName(record.substr(second + 1));
  return AttachedFile{name, size, std::string(record.substr(0, first))};
}

std::string AttachmentLine(const AttachedFile& file) {
  // Large enough for any 64-bit size, which is at most 17592186044416.0 MB. The unit is chosen
  // before rounding, so 1048575 bytes read "1024.0 KB".
  char size[32];
  if (file.size < 1024)
    std::snprintf(size, sizeof size, "%llu %s", static_cast<unsigned long long>(file.size),
                  file.size == 1 ? "byte" : "bytes");
  else if (file.size < 1024 * 1024)
    std::snprintf(size, sizeof size, "%.1f KB", static_cast<double>(file.size) / 1024);
  else
    std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(file.size) / (1024 * 1024));
  return file.name + " (" + size + ")";
}

std::string ShownAttachmentLine(const AttachedFile& file) {
  std::string size;
  // One byte is tested first, as it would also pass the test below 1024 and get the plural.
  if (file.size == 1)
    size = Translated("Attachments", "1 byte");
  else if (file.size < 1024)
    size = Filled(Translated("Attachments", "%1 bytes"), {std::to_string(file.size)});
  else if (file.size < 1024 * 1024)
    size =
        Filled(Translated("Attachments", "%1 KB"), {ShownNumber(static_cast<double>(file.size) / 1024, 1)});
  else
    size = Filled(Translated("Attachments", "%1 MB"),
                  {ShownNumber(static_cast<double>(file.size) / (1024 * 1024), 1)});
  return file.name + " (" + size + ")";
}

}  // namespace qv
