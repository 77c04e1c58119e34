#pragma once
// Near misses: which known word a mistyped one most likely meant.
#include <string>
#include <string_view>
#include <vector>

namespace qv::check {

// Edits (insert, delete, replace, swap two neighbours) that turn a into b,
// ASCII letters compared without regard to case.
int EditDistance(std::string_view a, std::string_view b);

// The candidate closest to the word, when it is 1 or 2 edits away (1 for words of
// four letters or fewer, where two edits turn almost anything into anything); empty
// when there is none or the word is itself a candidate.
std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace qv::check
