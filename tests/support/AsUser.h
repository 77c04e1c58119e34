#pragma once
// Runs a check as a user without rights, so tests of permission failures mean
// the same whether the suite runs as root (as CI does) or as a normal user.
#include <functional>

namespace qv::test {

// Runs `body` in a child process that has dropped to nobody when the suite runs
// as root, or in this process otherwise. Returns what `body` returned; a child
// that could not drop its rights or died counts as false.
bool AsUserWithoutRights(const std::function<bool()>& body);

}  // namespace qv::test
