#pragma once
// File operations that report failures as values with the system's own text
// ("No such file or directory"), so callers decide what to show.
#include <string>
#include <string_view>

namespace qv {

struct FileResult {
  bool ok = true;
  std::string error;  // the system's description when !ok
  explicit operator bool() const { return ok; }
  static FileResult Ok() { return {}; }
  static FileResult Fail(std::string text) { return {false, std::move(text)}; }
};

// The system's description of an errno value.
std::string ErrorText(int errnum);

// A file in a folder: the folder, a "/" unless it already ends in one, then the name.
std::string FolderFile(std::string_view folder, std::string_view name);

// True when the file's length can be read and is not 0.
bool FileExists(const std::string& path);

// Reads the whole file. On failure returns false and sets error.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Writes the bytes to a temporary file in the same folder, flushes it and renames
// it over the path, so the old file stays whole when anything fails.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes);

// Removes the temporary files WriteFileAtomic leaves behind when the process is
// killed between writing and renaming, those at least minimumAgeSeconds old.
void RemoveStaleTemporaryFiles(const std::string& folder, int minimumAgeSeconds);

// Deletes a file; a file that does not exist is a failure with its description.
FileResult RemoveFile(const std::string& path);

// Creates an empty file (truncating one that exists).
FileResult CreateEmptyFile(const std::string& path);

// Copies a file byte for byte, replacing the target atomically.
FileResult CopyFileAtomic(const std::string& from, const std::string& to);

}  // namespace qv
