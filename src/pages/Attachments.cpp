#include "pages/Attachments.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "model/Program.h"
#include "pages/PageParts.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "shell/Progress.h"
#include "store/Attachments.h"

namespace qv {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;
// A file up to this size is copied at once: the window would not be seen to wait.
constexpr uint64_t kCopiedInline = 1024 * 1024;

// The megabytes the page's files may take in all (of 1024 x 1024 bytes).
double MegabytesOf(FormFiles files) {
  const std::string written = TrimBlanks(pages::PageScriptValue(files, "MAXSIZE"));
  const double megabytes = written.empty() ? kDefaultAttachmentMegabytes : LeadingNumber(written);
  return megabytes > 0 ? megabytes : 0;
}

std::string MegabytesText(double megabytes) {
  return Filled(Translated("Attachments", "%1 MB"), {ShownNumber(megabytes, -1)});
}

// What reading and keeping one file came to.
struct Copied {
  FileResult result;
  bool tooLarge = false;
  AttachedFile kept;
};

// Reads the file (or takes the bytes held) and keeps a copy in the folder; it sees
// paths and bytes only, so it may run on a thread of its own.
Copied CopyInto(const std::string& folder, const std::string& name, const std::string* path,
                std::string_view held, uint64_t room) {
  Copied copied;
  std::string read;
  if (path) {
    // No more than the room left is read (and a byte to tell a file that is
    // larger); a file that vanished since it was chosen is told as such.
    copied.result = ReadWholeFile(*path, read, static_cast<size_t>(room) + 1);
    if (!copied.result) {
      copied.tooLarge = copied.result.kind == FileError::TooLarge;
      return copied;
    }
    held = read;
  }
  if (held.size() > room) {
    copied.tooLarge = true;
    return copied;
  }
  copied.result = KeepAttachmentIn(folder, name, held, copied.kept);
  return copied;
}

// Checks one file against the page and keeps it; false with the reason at the list.
bool Attach(Program& program, std::string_view name, const std::string* path, std::string_view held) {
  Window& w = program.mainWindow;
  Control& list = w[MainControl::FileList];
  if (!list.visible) return false;
  const std::string shownName = AttachmentName(name);
  auto refuse = [&](std::string reason) {
    list.problem = std::move(reason);
    return false;
  };
  const std::string patterns = TrimBlanks(pages::PageScriptValue(program, "ACCEPT"));
  if (!AcceptedName(shownName, patterns)) {
    std::string kinds;
    for (const std::string& p : AcceptPatterns(patterns)) kinds += (kinds.empty() ? "" : ", ") + p;
    return refuse(
        Filled(Translated("Field", "%1 is not a kind of file this field takes (%2)."), {shownName, kinds}));
  }
  const double megabytes = MegabytesOf(program);
  const auto limit = static_cast<uint64_t>(megabytes * kMegabyte);
  uint64_t used = 0;
  for (const AttachedFile& f : list.files) used += f.size;
  const uint64_t room = used < limit ? limit - used : 0;
  const std::string folder = AttachmentsFolder(program);
  // A large file is read, summed and written while the window goes on painting.
  std::error_code ec;
  const uint64_t size = path ? std::filesystem::file_size(*path, ec) : held.size();
  Copied copied;
  if (!ec && size > kCopiedInline && size <= room) {
    ShowStatus(program, Filled(Translated("Status", "Attaching %1..."), {shownName}));
    const bool finished =
        RunBlocking(program, [&](CancelToken&) { copied = CopyInto(folder, shownName, path, held, room); });
    ClearStatus(program);
    // A copy finished as Cancel came is still whole: it is attached all the same.
    if (!finished && !copied.result)
      return refuse(Filled(Translated("Field", "Attaching %1 was cancelled."), {shownName}));
  } else {
    copied = CopyInto(folder, shownName, path, held, room);
  }
  if (copied.tooLarge)
    return refuse(Filled(Translated("Field", "%1 would make the attachments larger than %2 in all."),
                         {shownName, MegabytesText(megabytes)}));
  if (!copied.result)
    return refuse(
        Filled(Translated("Field", "%1 could not be attached due to %2."), {shownName, copied.result.error}));
  list.files.push_back(copied.kept);
  list.items.push_back(ShownAttachmentLine(copied.kept));
  list.listIndex = static_cast<int>(list.items.size()) - 1;
  list.problem.clear();
  return true;
}

}  // namespace

std::vector<std::string> AcceptPatterns(std::string_view patterns) {
  std::vector<std::string> found;
  for (int i = 1; i <= 100; ++i) {
    std::string pattern = ListItem(patterns, i);
    if (i > 1 && pattern == ListItem(patterns, i - 1)) break;
    if (!pattern.empty()) found.push_back(std::move(pattern));
  }
  return found;
}

bool AcceptedName(std::string_view name, std::string_view patterns) {
  const std::vector<std::string> accepted = AcceptPatterns(patterns);
  for (const std::string& pattern : accepted)
    if (fnmatch(pattern.c_str(), std::string(name).c_str(), FNM_CASEFOLD) == 0) return true;
  return accepted.empty();
}

bool AttachFiles(Program& program, const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (!Attach(program, path, &path, {})) return false;
  return true;
}

bool AttachBytes(Program& program, std::string_view name, std::string_view bytes) {
  return Attach(program, name, nullptr, bytes);
}

std::string PastedImageName(const WindowModels& windows) {
  const std::vector<AttachedFile>& files = windows.mainWindow[MainControl::FileList].files;
  auto taken = [&](const std::string& name) {
    return std::any_of(files.begin(), files.end(), [&](const AttachedFile& f) { return f.name == name; });
  };
  std::string name(kPastedImageName);
  for (int n = 2; taken(name); ++n) name = "pasted-image-" + std::to_string(n) + ".png";
  return name;
}

void RemoveChosenAttachment(WindowModels& windows) {
  Control& list = windows.mainWindow[MainControl::FileList];
  const int chosen = list.listIndex;
  if (chosen < 0 || chosen >= static_cast<int>(list.files.size())) return;
  list.files.erase(list.files.begin() + chosen);
  list.items.erase(list.items.begin() + chosen);
  list.listIndex = list.items.empty() ? -1 : std::min(chosen, static_cast<int>(list.items.size()) - 1);
  list.problem.clear();
}

}  // namespace qv
