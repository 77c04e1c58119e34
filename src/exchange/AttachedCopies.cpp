/*
 * Copies a form's attached files out to a folder beside its data file, and takes them back on
 * import. Both directions start from the store's records, reduced to one entry for each checksum.
 * Export writes them under their recorded names, made unique; import goes by content alone,
 * hashing the folder's files until nothing is wanted. Each returns an empty string or a message to
 * show.
 */
#include "exchange/AttachedCopies.h"

#include <filesystem>
#include <map>
#include <set>

#include "model/FormSession.h"
#include "output/FormAttachments.h"
#include "platform/FileOps.h"
#include "platform/Sha256.h"
#include "platform/Translate.h"
#include "store/Attachments.h"
#include "store/Scratch.h"

namespace qv {
namespace {

// The largest file import reads from the folder: no attachment list takes more.
constexpr size_t kLargestCopy = 1024u * 1024u * 1024u;

// Every file the store records, on any page, each sum once.
std::vector<AttachedFile> RecordedFiles(FormFiles files) {
  const ScratchSnapshot store = ScratchSnapshot::Load(files);
  std::vector<AttachedFile> all;
  std::set<std::string> sums;
  // Pages are read in order and the first record of a sum wins: the same bytes attached on page 1
  // as a.pdf and on page 3 as b.pdf give one entry, a.pdf.
  for (int page = 1; page <= files.form.pageCount; ++page)
    for (AttachedFile& f : StoredAttachments(files, store, page))
      if (sums.insert(f.sha256).second) all.push_back(std::move(f));
  return all;
}

// "plan.pdf", then "plan (2).pdf", ... : a name not yet used in the folder.
std::string FreeName(const std::string& name, std::set<std::string>& used) {
  // Only the last dot splits the name: "a.tar.gz" gives "a.tar (2).gz". A leading dot does not
  // count, so ".notes" becomes ".notes (2)".
  const size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = stem.size() == name.size() ? std::string() : name.substr(dot);
  std::string free = name;
  for (int n = 2; !used.insert(free).second; ++n) free = stem + " (" + std::to_string(n) + ")" + ext;
  return free;
}

}  // namespace

std::string AttachedCopiesFolder(std::string_view dataFile) {
  const std::filesystem::path path(dataFile);
  return (path.parent_path() / (path.stem().string() + "_files")).string();
}

std::string ExportAttachedCopies(FormFiles files, const std::string& dataFile) {
  const std::vector<AttachedFile> recorded = RecordedFiles(files);
  if (recorded.empty()) return {};
  const std::string folder = AttachedCopiesFolder(dataFile);
  std::error_code ec;
  // A folder that already exists is no error, so a repeated export reuses it and leaves other
  // files there in place.
  std::filesystem::create_directory(folder, ec);
  if (ec)
    return Filled(Translated("Message", "Sorry, but the attached files could not be saved in %1 due to %2."),
                  {folder, ec.message()});
  std::set<std::string> used;
  for (const AttachedFile& file : recorded) {
    std::string bytes;
    FileResult done = ReadAttachment(files, file, bytes);
    if (done)
      done = WriteFileAtomic(FolderFile(folder, FreeName(file.name, used)), bytes, FileKind::Document);
    // The first failure ends the export; copies already written stay in the folder.
    if (!done)
      return Filled(
          Translated("Message", "Sorry, but the attached file %1 could not be saved in %2 due to %3."),
          {file.name, folder, done.error});
  }
  return {};
}

std::string ImportAttachedCopies(FormFiles files, const std::string& dataFile) {
  std::map<std::string, const AttachedFile*> wanted;  // by sum
  const std::vector<AttachedFile> recorded = RecordedFiles(files);
  // The map points into recorded, which must therefore stay unchanged while wanted is in use.
  for (const AttachedFile& file : recorded) {
    std::string held;
    if (!ReadAttachment(files, file, held)) wanted.emplace(file.sha256, &file);
  }
  if (wanted.empty()) return {};
  const std::string folder = AttachedCopiesFolder(dataFile);
  // A missing folder sets this error and the loop is skipped, so every wanted file is named in the
  // message.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end && !wanted.empty();
       it.increment(ec)) {
    std::string bytes;
    if (!it->is_regular_file(ec) || !ReadWholeFile(it->path().string(), bytes, kLargestCopy)) continue;
    auto found = wanted.find(Sha256Hex(bytes));
    if (found == wanted.end()) continue;
    AttachedFile kept;
    // Struck off only once the copy is kept; a file that was found but could not be kept is still
    // reported.
    if (KeepAttachment(files, found->second->name, bytes, kept)) wanted.erase(found);
  }
  if (wanted.empty()) return {};
  std::string names;
  for (const auto& [sum, file] : wanted) names += (names.empty() ? "" : ", ") + file->name;
  return Filled(
      Translated("Message", "These attached files were not found in %1 and must be attached again: %2."),
      {folder, names});
}

}  // namespace qv
