// The savepoint reader on any bytes: it gives a savepoint or nothing, never more
// than the page it names, and what it gives reads back alike once written.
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
  // Written again, it reads back with the same page, choice and keys; a value the
  // read rules change (edge blanks, control characters) settles after one round.
  const std::optional<Savepoint> again = ParseSavepoint(SavepointText(*read));
  if (!again || again->values.size() != read->values.size() || again->session.page != s.page ||
      again->session.choice != s.choice)
    std::abort();
  for (size_t i = 0; i < read->values.size(); ++i)
    if (again->values[i].first != read->values[i].first) std::abort();
  const std::optional<Savepoint> settled = ParseSavepoint(SavepointText(*again));
  if (!settled || settled->values != again->values || settled->session.title != again->session.title ||
      settled->session.script != again->session.script)
    std::abort();
  return 0;
}
