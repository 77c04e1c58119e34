#include "pages/Attachments.h"

#include <fnmatch.h>

#include "model/FormSession.h"
#include "model/WindowModels.h"
#include "pages/PageParts.h"
#include "platform/Text.h"
#include "store/Attachments.h"

namespace qv {
namespace {

constexpr double kMegabyte = 1024.0 * 1024.0;

// The megabytes the page's files may take in all (of 1024 x 1024 bytes).
double MegabytesOf(FormFiles files) {
  const std::string written = TrimBlanks(pages::PageScriptValue(files, "MAXSIZE"));
  const double megabytes = written.empty() ? kDefaultAttachmentMegabytes : LeadingNumber(written);
  return megabytes > 0 ? megabytes : 0;
}

std::string MegabytesText(double megabytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%g MB", megabytes);
  return text;
}

// Checks one file against the page and keeps it; false with the reason at the list.
bool Attach(FormView view, std::string_view name, const std::string* path, std::string_view held) {
  Window& w = view.windows.mainWindow;
  Control& list = w[MainControl::FileList];
  if (!list.visible) return false;
  const std::string shownName = AttachmentName(name);
  auto refuse = [&](std::string reason) {
    list.problem = std::move(reason);
    return false;
  };
  const std::string patterns = TrimBlanks(pages::PageScriptValue(view, "ACCEPT"));
  if (!AcceptedName(shownName, patterns)) {
    std::string kinds;
    for (const std::string& p : AcceptPatterns(patterns)) kinds += (kinds.empty() ? "" : ", ") + p;
    return refuse(shownName + " is not a kind of file this field takes (" + kinds + ").");
  }
  const double megabytes = MegabytesOf(view);
  const auto limit = static_cast<uint64_t>(megabytes * kMegabyte);
  uint64_t used = 0;
  for (const AttachedFile& f : list.files) used += f.size;
  const uint64_t room = used < limit ? limit - used : 0;
  std::string read;
  if (path) {
    // Read no more than the room left (and a byte to tell a file that is larger):
    // a file that vanished since it was chosen is told as such.
    if (FileResult got = ReadWholeFile(*path, read, static_cast<size_t>(room) + 1); !got)
      return refuse(got.kind == FileError::TooLarge
                        ? shownName + " would make the attachments larger than " + MegabytesText(megabytes) +
                              " in all."
                        : shownName + " could not be attached due to " + got.error + ".");
    held = read;
  }
  if (held.size() > room)
    return refuse(shownName + " would make the attachments larger than " + MegabytesText(megabytes) +
                  " in all.");
  AttachedFile kept;
  if (FileResult stored = KeepAttachment(view, shownName, held, kept); !stored)
    return refuse(shownName + " could not be attached due to " + stored.error + ".");
  list.files.push_back(kept);
  list.items.push_back(AttachmentLine(kept));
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

bool AttachFiles(FormView view, const std::vector<std::string>& paths) {
  for (const std::string& path : paths)
    if (!Attach(view, path, &path, {})) return false;
  return true;
}

bool AttachBytes(FormView view, std::string_view name, std::string_view bytes) {
  return Attach(view, name, nullptr, bytes);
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
