#pragma once
// The skip rule: which pages of the form the recorded choice passes over, read
// from the script's F<page>SKIP lists. The status bar counts the same path that
// navigation walks, so both take it from here.
#include <vector>

#include "store/FormFiles.h"

namespace qv {

// Whether the skip rule passes over the given page (not necessarily the one shown).
bool IsPageNumberSkipped(FormFiles files, int page);

// The pages that the current answers lead through, in order: the first page, every
// page between that the skip rule does not pass over, and the last page, which is
// always shown. This is what the user walks, what the form text holds and what
// "Page n of m" counts.
std::vector<int> PagesOnPath(FormFiles files);

}  // namespace qv
