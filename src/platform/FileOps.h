#pragma once
// File operations that report failures as values: the system's own text ("No
// such file or directory") for the user, and its kind for the caller to decide by.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// What kind of failure a file operation met; the text says it to the user.
enum class FileError {
  None,
  Missing,     // no such file or folder
  NoAccess,    // the permissions shut us out
  NotRegular,  // a folder, device, FIFO or socket where a file was wanted
  TooLarge,    // above the size limit of the read
  Busy,        // a lock another process holds
  Other,
};

// The kind of an errno value.
FileError FileErrorOf(int errnum);

// The system's description of an errno value.
std::string ErrorText(int errnum);

struct [[nodiscard]] FileResult {
  bool ok = true;
  std::string error;  // the system's description when !ok
  FileError kind = FileError::None;
  explicit operator bool() const { return ok; }
  static FileResult Ok() { return {}; }
  static FileResult Fail(FileError kind, std::string text) { return {false, std::move(text), kind}; }
  // A failure the system reported by its errno value.
  static FileResult FailErrno(int errnum) { return Fail(FileErrorOf(errnum), ErrorText(errnum)); }
};

// A file in a folder: the folder, a "/" unless it already ends in one, then the name.
std::string FolderFile(std::string_view folder, std::string_view name);

// True when the file's length can be read and is not 0.
bool FileExists(const std::string& path);

// The largest file read as text (a profile file, form script, data file or form
// text); anything larger is refused rather than read into memory.
inline constexpr size_t kTextFileLimit = 64 * 1024 * 1024;

// The system's text for a path that is there but is no regular file (a device,
// a FIFO, a socket): reading one could block or never end.
inline constexpr const char* kNotRegularFileError = "Not a regular file";

// Whether a path can be read as a text file, without opening it.
enum class TextFileState { Readable, Missing, NotRegular, TooLarge };
TextFileState CheckTextFile(const std::string& path, size_t limit = kTextFileLimit);

// Reads the whole file. A directory, device, FIFO or socket is refused at once
// ("Is a directory", kNotRegularFileError), and a file longer than `limit` with
// "File too large"; bytes are empty after a failure.
FileResult ReadWholeFile(const std::string& path, std::string& bytes, size_t limit = kTextFileLimit);

// Opens a file for reading in blocks, refusing at once what ReadWholeFile refuses
// but for the size: a descriptor to close, or -1 with error set.
int OpenFileToRead(const std::string& path, FileResult* error = nullptr);

// Temporary files of the atomic writes: ".qv-<random>.tmp", in the folder of
// the file they replace.
inline constexpr std::string_view kTempFilePrefix = ".qv-";
inline constexpr std::string_view kTempFileSuffix = ".tmp";
// A fresh temporary file name in a folder, following the pattern above.
std::string TempFilePath(std::string_view folder);

// Replaces a file's contents atomically: the bytes go to a temporary file in the
// file's folder, which is flushed and renamed over it, then the folder is flushed,
// so the old file stays whole when anything fails and no temporary file is left.
// A symbolic link is written through (its target is replaced and the link stays);
// an existing file keeps its permissions and owner, and the temporary file never
// has wider permissions than those.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same for a file given as pieces written one after the other, so that a
// caller never joins a large file in memory only to write it.
FileResult WriteFileAtomic(const std::string& path, const std::vector<std::string_view>& pieces);

// How much of an atomic write must survive a power cut.
enum class Durability {
  Full,         // the new content and its name: the folder is flushed after the rename
  ContentOnly,  // the new content is flushed, but a power cut may leave the old file in
                // its place; for a file whose old content is as good as its new one
};
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability);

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
