#include "store/StoreKeys.h"

namespace qv::storekeys {

std::string PageSection(int page) { return "Page " + std::to_string(page); }
std::string MailSection(int page) { return "Email Section " + std::to_string(page); }

int MailSectionPage(std::string_view name) {
  constexpr std::string_view kPrefix = "EMAIL SECTION ";
  if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 9) return 0;
  for (size_t i = 0; i < kPrefix.size(); ++i) {
    const char c = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 32) : name[i];
    if (c != kPrefix[i]) return 0;
  }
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
