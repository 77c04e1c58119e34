/*
 * Gives tests the shipped form's files straight from the source tree, plus a strict one-shot text
 * replacement for making variants of them.
 */
#include "support/BundledForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv::test {

// Binary mode keeps the CRLF line ends and picture bytes unchanged; a file that cannot be opened
// gives an empty string.
std::string ExampleFile(std::string_view name) {
  std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/examples/" + std::string(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void CopyBundledPictures(const std::string& folder) {
  for (const char* picture : {"page.png", "title.png"}) {
    std::error_code failed;
    // Without an overwrite option, a picture already in `folder` counts as a failure too.
    std::filesystem::copy_file(std::string(QUORVANE_SOURCE_DIR) + "/examples/" + picture,
                               folder + "/" + picture, failed);
    ASSERT_FALSE(failed) << picture << ": " << failed.message();
  }
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) throw std::invalid_argument(std::string(from));
  return text.replace(at, from.size(), to);
}

}  // namespace qv::test
