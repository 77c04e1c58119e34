#pragma once
// The savepoint beside the scratch store: what the page on the screen shows, taken
// while the user is still on it. The store holds a page only once it is left, so
// the savepoint is what keeps the text being typed when the program dies on the
// page. It holds the page number, the recorded choice and the page's values under
// the store's own section and keys, and what a session holds to offer it back.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/Session.h"
#include "store/StoreKeys.h"

namespace qv {

struct RunSetup;

struct Savepoint {
  // The form, its title, the page shown, the recorded choice and the time taken;
  // `unsent` is always true, since a savepoint is only taken of changed entries.
  SessionState session;
  // The page's values as the store would hold them ("Page3.17"), first key first.
  std::vector<std::pair<std::string, std::string>> values;

  std::string ValueSection() const { return storekeys::PageSection(session.page); }
};

// SCRATCH1.SVP beside SCRATCH1.TXT, SCRATCH1-2.SVP beside SCRATCH1-2.TXT, ...
std::string SavepointPath(const RunSetup& run, int slot);
// The savepoint of a recovery copy: RECOVER-<stamp>-<pid>.SVP beside its .QVD.
std::string RecoverySavepointPath(const RecoveryCopy& copy);

std::string SavepointText(const Savepoint& savepoint);
// Nothing for bytes that are no savepoint: a savepoint the reader cannot trust is
// passed over as if it were not there. Keys that are no value of its page are dropped.
std::optional<Savepoint> ParseSavepoint(std::string_view bytes);
std::optional<Savepoint> ReadSavepoint(const std::string& path);

}  // namespace qv
