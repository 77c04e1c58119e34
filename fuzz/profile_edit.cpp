// The in-memory edit on any file bytes: an accepted edit reads back, and a second
// identical edit changes nothing more.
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

  // Names a write takes that also read back as given: the file side drops tabs and
  // vertical tabs around a name, which a passed name keeps, so such a name never
  // matches what was written (as on Windows) and each write adds it again.
  std::string key = TrimBlanks(edit.key), section = TrimBlanks(edit.section);
  bool plainNames = key.find_first_of(std::string_view("\r\n]=\0\t\v", 7)) == std::string::npos &&
                    section.find_first_of(std::string_view("\r\n]\0\t\v", 6)) == std::string::npos &&
                    (key.empty() || (key[0] != '[' && key[0] != ';'));
  if (!plainNames) return 0;

  std::string twice = ApplyProfileEdits(once, {edit});
  if (once != twice) std::abort();
  // The key the edit wrote (or replaced: the first one, which is the one reads take).
  ProfileSnapshot after = ProfileSnapshot::Parse(DecodeFileText(once));
  if (!after.Lookup(edit.section, edit.key)) std::abort();
  return 0;
}
