/*
 * Finds the files attached on a form's FILES pages and loads them for mailing. The script says
 * which pages are on the path and which of them are FILES pages; the scratch store holds the
 * attachment records. AttachmentsOnPath joins the lists of StoredAttachments page by page from one
 * snapshot, and ReadMailAttachments turns each entry into a mail part with its bytes and a content
 * type taken from the name.
 */
#include "output/FormAttachments.h"

#include "model/ControlTable.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "store/Attachments.h"
#include "store/PagePath.h"
#include "store/Scratch.h"
#include "store/Script.h"
#include "store/StoreKeys.h"

namespace qv {

std::vector<AttachedFile> StoredAttachments(FormFiles files, const ScratchSnapshot& store, int page) {
  std::vector<AttachedFile> found;
  const std::string field = GetScriptValue(files, "F" + std::to_string(page) + "FIELD");
  if (ToUpper(TrimBlanks(ListItem(field, 1))) != "FILES") return found;
  const FieldId list{page, Index(MainControl::FileList)};
  const std::string section = storekeys::PageSection(page);
  // Records are numbered from 1 up to this stored count. One that does not parse is skipped, so
  // the result can be shorter than the count, but the order stays.
  const int count = LeadingInt16(store.Read(section, storekeys::ValueKey(list)));
  for (int n = 1; n <= count; ++n)
    if (std::optional<AttachedFile> file =
            ParseAttachmentRecord(store.Read(section, storekeys::AttachmentKey(list, n))))
      found.push_back(std::move(*file));
  return found;
}

std::vector<AttachedFile> AttachmentsOnPath(FormFiles files) {
  const ScriptHold script(files);
  const ScratchSnapshot store = ScratchSnapshot::Load(files);
  std::vector<AttachedFile> all;
  for (int page : PagesOnPath(files))
    for (AttachedFile& file : StoredAttachments(files, store, page)) all.push_back(std::move(file));
  return all;
}

std::string ContentTypeOf(std::string_view name) {
  // What follows the last dot decides, in any case: "scan.PDF" gives "pdf", while "a.tar.gz" gives
  // "gz", which the table lacks, so it falls to the default.
  const size_t dot = name.rfind('.');
  const std::string ext = dot == std::string_view::npos ? std::string() : ToLower(name.substr(dot + 1));
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"webp", "image/webp"},
      {"svg", "image/svg+xml"},
      {"pdf", "application/pdf"},
      {"txt", "text/plain"},
      {"csv", "text/csv"},
      {"zip", "application/zip"},
      {"json", "application/json"},
      {"odt", "application/vnd.oasis.opendocument.text"},
      {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
      {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
  };
  for (const auto& [e, type] : kTypes)
    if (ext == e) return std::string(type);
  return "application/octet-stream";
}

bool ReadMailAttachments(FormFiles files, std::vector<MailAttachment>& parts, std::string& problem) {
  // The caller gets all the parts or none: the list is emptied here and again on a failure, and
  // problem is set only when false is returned.
  parts.clear();
  for (const AttachedFile& file : AttachmentsOnPath(files)) {
    MailAttachment part{file.name, ContentTypeOf(file.name), {}};
    if (FileResult read = ReadAttachment(files, file, part.bytes); !read) {
      problem = Filled(Translated("Message", "Sorry, but the attached file %1 could not be read due to %2."),
                       {file.name, read.error});
      parts.clear();
      return false;
    }
    parts.push_back(std::move(part));
  }
  return true;
}

}  // namespace qv
