#pragma once
// The copies of attached files. Each is kept, when it is attached, as a working
// file in "Attachments" beside the scratch store, named by its SHA-256: the copy
// outlives the original, a crash and the Outbox, and no name the user gave ever
// becomes part of a path.
#include <optional>
#include <string>
#include <string_view>

#include "model/Control.h"
#include "platform/FileOps.h"
#include "store/FormFiles.h"

namespace qv {

inline constexpr std::string_view kAttachmentsFolder = "Attachments";

std::string AttachmentsFolder(FormFiles files);
// The copy of an attached file, by its sum; empty for anything that is no sum.
std::string AttachmentPath(FormFiles files, std::string_view sha256);

// The name a file is attached under: the last part of a path, with control
// characters (line breaks among them) and blanks at either end taken out, and
// leading dots dropped; "attachment" when nothing is left.
std::string AttachmentName(std::string_view pathOrName);

// Keeps the bytes as an attached file of that name: `kept` says what was kept.
// A copy already there with the same sum is left as it is; a failure leaves no
// part of a copy behind.
FileResult KeepAttachment(FormFiles files, std::string_view name, std::string_view bytes, AttachedFile& kept);
// The same in a folder given as a path, for work off the window's thread that may
// see no program state.
FileResult KeepAttachmentIn(const std::string& folder, std::string_view name, std::string_view bytes,
                            AttachedFile& kept);

// Reads a kept copy back; one whose bytes no longer give its sum is refused.
FileResult ReadAttachment(FormFiles files, const AttachedFile& file, std::string& bytes);

// How the store writes a file: "<sha256> <size> <name>", and the way back;
// nothing for a record that is not one.
std::string AttachmentRecord(const AttachedFile& file);
std::optional<AttachedFile> ParseAttachmentRecord(std::string_view record);

// What the form text says of a file: "plan.pdf (12.5 KB)", in every language.
std::string AttachmentLine(const AttachedFile& file);
// What the page's list shows of it: the same in the user's language and numbers,
// "plan.pdf (12,5 KB)".
std::string ShownAttachmentLine(const AttachedFile& file);

}  // namespace qv
