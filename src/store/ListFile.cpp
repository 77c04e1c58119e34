/*
 * Reads a list's choices from a text file and sets a problem whenever it returns none.
 */
#include "store/ListFile.h"

#include <filesystem>

#include "platform/FileOps.h"
#include "platform/Text.h"

namespace qv {

ListFile ReadListFile(const std::string& path) {
  ListFile list;
  std::error_code ec;
  // With an error code a missing path does not throw; it goes on to the read, which reports it.
  if (std::filesystem::is_directory(path, ec)) {
    list.problem = "it is a folder";
    return list;
  }
  std::string bytes;
  if (FileResult read = ReadWholeFile(path, bytes); !read) {
    list.problem = read.error;
    return list;
  }
  int number = 0;
  ForEachLine(DecodeFileText(bytes), [&](std::string_view line, std::string_view) {
    // Blank lines count too, so numbers match the file.
    ++number;
    std::string text = TrimBlanks(line);
    if (!text.empty()) list.choices.push_back({number, std::move(text)});
  });
  if (list.choices.empty()) list.problem = "it holds no choices";
  return list;
}

}  // namespace qv
