#pragma once
// The names under which the scratch store, the data files and the savepoint keep
// a page's entries. Their bytes are part of those files, so they are made here and
// nowhere else.
#include <string>
#include <string_view>

namespace qv {

// A field of the form: the page it is on and its place in the main window's
// control order (the number the store's keys carry).
struct FieldId {
  int page = 0;
  int control = 0;
  bool operator==(const FieldId&) const = default;
};

namespace storekeys {

std::string PageSection(int page);  // "Page 3": the values of page 3
std::string MailSection(int page);  // "Email Section 3": what the mailed form says of page 3
// The page whose mail section a section name is, as a lookup of MailSection(page)
// matches names (ASCII letters in any case); 0 for any other name.
int MailSectionPage(std::string_view name);
std::string ValueKeyPrefix(int page);  // "Page3.": the start of every value key of page 3
std::string ValueKey(FieldId field);   // "Page3.17"
// Beside a list's position, an editable list keeps the text typed into it without
// choosing an entry: "Page3.17.Text".
inline constexpr std::string_view kTypedTextSuffix = ".Text";
std::string TypedTextKey(FieldId field);
// The attachment list keeps how many files it holds under its value key, and
// each file's record (Attachments.h) under "Page3.79.1", "Page3.79.2", ...
std::string AttachmentKey(FieldId field, int n);
std::string ItemKey(int control);  // "Item17", in the page's mail section

}  // namespace storekeys
}  // namespace qv
