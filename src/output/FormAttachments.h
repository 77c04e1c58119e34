#pragma once
// The files attached on a form's FILES pages, as the store records them, and
// their bytes for the mail.
#include <string>
#include <string_view>
#include <vector>

#include "model/Control.h"
#include "output/mail/MailService.h"
#include "store/FormFiles.h"

namespace qv {

class ScratchSnapshot;

// The files the store records for a page's attachment list, in the order attached;
// none for a page that is no FILES page or has none.
std::vector<AttachedFile> StoredAttachments(FormFiles files, const ScratchSnapshot& store, int page);
// Those of every page on the user's path, page by page.
std::vector<AttachedFile> AttachmentsOnPath(FormFiles files);

// The content type a file's name suggests ("image/png"); application/octet-stream
// for one it says nothing of.
std::string ContentTypeOf(std::string_view name);

// The attached files of the pages on the path as mail parts, read from their kept
// copies. A copy that is gone or changed stops it: the message names the file.
bool ReadMailAttachments(FormFiles files, std::vector<MailAttachment>& parts, std::string& problem);

}  // namespace qv
