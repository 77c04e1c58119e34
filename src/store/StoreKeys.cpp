#include "store/StoreKeys.h"

#include <cstdint>
#include <cstring>

namespace qv::storekeys {

std::string PageSection(int page) { return "Page " + std::to_string(page); }
std::string MailSection(int page) { return "Email Section " + std::to_string(page); }

int MailSectionPage(std::string_view name) {
  constexpr std::string_view kPrefix = "email section ";
  if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 9) return 0;
  // The fourteen bytes as two words of eight that overlap, asked of every header
  // of a store: setting the 0x20 bit of each byte folds a letter's two cases into
  // its small one and leaves a blank a blank (a NUL would read as one too, but no
  // name holds a NUL: every read ends a line's text there).
  constexpr uint64_t kFold = 0x2020202020202020ull;
  uint64_t head, tail, wantHead, wantTail;
  std::memcpy(&head, name.data(), 8);
  std::memcpy(&tail, name.data() + kPrefix.size() - 8, 8);
  std::memcpy(&wantHead, kPrefix.data(), 8);
  std::memcpy(&wantTail, kPrefix.data() + kPrefix.size() - 8, 8);
  if ((head | kFold) != wantHead || (tail | kFold) != wantTail) return 0;
  // The number as std::to_string writes it: digits only, no leading zero.
  const std::string_view digits = name.substr(kPrefix.size());
  if (digits[0] == '0') return 0;
  int page = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    page = page * 10 + (c - '0');
  }
  return page;
}
std::string ValueKeyPrefix(int page) { return "Page" + std::to_string(page) + "."; }
std::string ValueKey(FieldId field) { return ValueKeyPrefix(field.page) + std::to_string(field.control); }
std::string TypedTextKey(FieldId field) { return ValueKey(field) + std::string(kTypedTextSuffix); }
std::string AttachmentKey(FieldId field, int n) { return ValueKey(field) + "." + std::to_string(n); }
std::string ItemKey(int control) { return "Item" + std::to_string(control); }

}  // namespace qv::storekeys
