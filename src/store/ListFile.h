#pragma once
// A list's choices kept in a file of their own (F<n>LISTFILE<k>): UTF-8 text, one
// choice per line, as many as the author likes, commas and all.
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct ListFile {
  struct Choice {
    int line;  // 1-based line of the file
    std::string text;
  };
  std::vector<Choice> choices;  // the lines that hold something, blanks trimmed, in file order
  // Why the file gives no choices: it is missing, unreadable or empty.
  std::optional<std::string> problem;
};

ListFile ReadListFile(const std::string& path);

}  // namespace qv
