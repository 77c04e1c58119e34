// The savepoint reader on any bytes: it gives a savepoint or nothing, never more
// than the page it names, and what it gives is written and read back the same.
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/Savepoint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<Savepoint> read = ParseSavepoint(bytes);
  if (!read) return 0;
  const SessionState& s = read->session;
  if (!s.unsent || s.page < 1 || s.choice < 0 || s.choice > 6) std::abort();
  const std::string prefix = "PAGE" + std::to_string(s.page) + ".";
  for (const auto& [key, value] : read->values) {
    if (key.size() <= prefix.size()) std::abort();
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(key[i])) != prefix[i]) std::abort();
  }
  // Written again, it reads back as the same savepoint.
  const std::optional<Savepoint> again = ParseSavepoint(SavepointText(*read));
  if (!again || again->values != read->values || again->session.page != s.page ||
      again->session.choice != s.choice || again->session.title != s.title ||
      again->session.script != s.script)
    std::abort();
  return 0;
}
