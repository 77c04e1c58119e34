#include "store/StoreKeys.h"

namespace qv::storekeys {

std::string PageSection(int page) { return "Page " + std::to_string(page); }
std::string MailSection(int page) { return "Email Section " + std::to_string(page); }
std::string ValueKeyPrefix(int page) { return "Page" + std::to_string(page) + "."; }
std::string ValueKey(FieldId field) { return ValueKeyPrefix(field.page) + std::to_string(field.control); }
std::string TypedTextKey(FieldId field) { return ValueKey(field) + std::string(kTypedTextSuffix); }
std::string ItemKey(int control) { return "Item" + std::to_string(control); }

}  // namespace qv::storekeys
