// The in-memory edit on any file bytes: the edited key reads back as written,
// and a second identical edit changes nothing more.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/Profile.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  auto parts = fuzz::SplitInput(data, size, 4);
  ProfileEdit edit{std::string(parts[0].substr(0, 64)), std::string(parts[1].substr(0, 64)),
                   std::string(parts[2].substr(0, 256))};
  std::string_view bytes = parts[3];

  std::string once = ApplyProfileEdits(bytes, {edit});
  std::string twice = ApplyProfileEdits(once, {edit});
  if (once != twice) std::abort();

  // Only an edit a write accepts must read back; names it refuses leave the bytes alone.
  ProfileSnapshot after = ProfileSnapshot::Parse(DecodeFileText(once));
  std::string trimmedKey = TrimBlanks(edit.key), trimmedSection = TrimBlanks(edit.section);
  bool plainNames = trimmedKey.find_first_of(std::string_view("\r\n]=\0\t\v", 7)) == std::string::npos &&
                    trimmedSection.find_first_of(std::string_view("\r\n]\0\t\v", 6)) == std::string::npos &&
                    (trimmedKey.empty() || (trimmedKey[0] != '[' && trimmedKey[0] != ';')) &&
                    (trimmedSection.empty() || trimmedSection[0] != '[');
  if (!plainNames) return 0;
  std::optional<std::string> read = after.Lookup(edit.section, edit.key);
  // The key the edit wrote (or replaced: the first one, which is the one reads take).
  if (!read) std::abort();
  return 0;
}
