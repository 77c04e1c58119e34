/*
 * Measures how many edits lie between two words and picks the nearest candidate within a small
 * limit. Candidates whose lengths already rule them out are dropped before the costlier table is
 * filled.
 */
#include "check/Spelling.h"

#include <algorithm>

namespace qv::check {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

int EditDistance(std::string_view a, std::string_view b) {
  const size_t n = a.size(), m = b.size();
  // d[i][j] is the distance between the first i bytes of a and the first j of b. Row and column 0
  // are the distances to an empty word.
  std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = static_cast<int>(i);
  for (size_t j = 0; j <= m; ++j) d[0][j] = static_cast<int>(j);
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      const int cost = Upper(a[i - 1]) == Upper(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap of neighbours counts once: for "ab" and "ba" the cell falls from 2 to d[0][0] + 1 =
      // 1.
      if (i > 1 && j > 1 && Upper(a[i - 1]) == Upper(b[j - 2]) && Upper(a[i - 2]) == Upper(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[n][m];
}

std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates) {
  std::string best;
  // One above the largest limit, so the first candidate within its limit is taken; on a tie the
  // earlier one stays.
  int bestDistance = 3;
  for (const std::string& c : candidates) {
    const int limit = std::min(word.size(), c.size()) <= 4 ? 1 : 2;
    // Lengths further apart than the limit are further apart in edits too.
    const size_t gap = word.size() > c.size() ? word.size() - c.size() : c.size() - word.size();
    if (gap > static_cast<size_t>(limit)) continue;
    const int d = EditDistance(word, c);
    // An exact match ends the search with nothing, even if a near miss was found earlier in the
    // list.
    if (d == 0) return {};
    if (d <= limit && d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace qv::check
