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
  NotOurs,     // a symbolic link where a working file or folder was wanted, or a
               // settings file another user owns: refused, never written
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

// Whose a file is, which decides how a symbolic link met on the way and a new
// file's permissions are treated.
enum class FileKind {
  // A file the program keeps for itself in one of its folders: the store, the
  // session, the form text, recovery copies, Outbox messages. Neither it nor its
  // folder is ever written through a symbolic link (another user may have put one
  // there in a folder everyone can write), and it is private to the user (0600)
  // whatever the umask and whatever rights an older copy of the file had.
  Working,
  // The settings file: a link is followed as the user set it up, but never into
  // a file another user owns. An existing file keeps its rights; a new one is
  // private (0600).
  Settings,
  // A file at a path the user chose (an exported data file): links followed as a
  // normal save follows them, an existing file keeps its rights and owner, a new
  // one gets what the umask leaves of 0666.
  Document,
};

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
// "File too large"; bytes are empty after a failure. A working file that is a
// symbolic link is refused (FileError::NotOurs), never followed.
FileResult ReadWholeFile(const std::string& path, std::string& bytes, size_t limit = kTextFileLimit,
                         FileKind kind = FileKind::Document);

// Opens a file for reading in blocks, refusing at once what ReadWholeFile refuses
// but for the size: a descriptor to close, or -1 with error set.
int OpenFileToRead(const std::string& path, FileResult* error = nullptr, FileKind kind = FileKind::Document);

// Temporary files of the atomic writes: ".qv-<random>.tmp", in the folder of
// the file they replace.
inline constexpr std::string_view kTempFilePrefix = ".qv-";
inline constexpr std::string_view kTempFileSuffix = ".tmp";
// A fresh temporary file name in a folder, following the pattern above.
std::string TempFilePath(std::string_view folder);

// The refusals of FileKind, as they follow "due to" in a message.
std::string LinkRefusalText(const std::string& path);
std::string OtherOwnerRefusalText(const std::string& file, const std::string& throughLink);

// Replaces a file's contents atomically: the bytes go to a temporary file in the
// file's folder, which is flushed and renamed over it, then the folder is flushed,
// so the old file stays whole when anything fails and no temporary file is left.
// Links and permissions are met as `kind` says; the temporary file never has
// wider permissions than the file will have.
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes,
                           FileKind kind = FileKind::Working);
// The same for a file given as pieces written one after the other, so that a
// caller never joins a large file in memory only to write it.
FileResult WriteFileAtomic(const std::string& path, const std::vector<std::string_view>& pieces,
                           FileKind kind = FileKind::Working);

// How much of an atomic write must survive a power cut.
enum class Durability {
  Full,         // the new content and its name: the folder is flushed after the rename
  ContentOnly,  // the new content is flushed, but a power cut may leave the old file in
                // its place; for a file whose old content is as good as its new one
  None,         // nothing is flushed: a throwaway file (see ThrowawayFolder)
};

// While one lives, the files directly in its folder (a run's own temporary folder,
// removed when the run ends) are still replaced atomically but never flushed to
// the disk: nothing in them is wanted after a power cut, so a run without a
// window that stores its entries there waits for no disk. One at a time.
class ThrowawayFolder {
 public:
  explicit ThrowawayFolder(const std::string& folder);
  ~ThrowawayFolder();
  ThrowawayFolder(const ThrowawayFolder&) = delete;
  ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;
};
FileResult WriteFileAtomic(const std::string& path, std::string_view bytes, Durability durability,
                           FileKind kind = FileKind::Working);

// Opens one of the program's folders to make or replace working files in it: a
// descriptor to close, or -1 with error set. A folder that is a symbolic link is
// refused (FileError::NotOurs); the folders above it may be links.
int OpenWorkingFolder(const std::string& folder, FileResult* error = nullptr);

// Narrows a working file of the user's own to 0600, for one that was moved rather
// than written (a store moved aside for recovery, which an older version may have
// left readable by everyone). A link is refused, never followed.
FileResult KeepPrivate(const std::string& path);

// Makes a folder of the program's (the Outbox, its Sent folder, the user's
// folders of an installed copy) and any folder missing above it, each private to
// the user (0700) whatever the umask. A folder that is there keeps its rights.
// The last `ownDepth` folders of the path are the program's (2 for "Outbox/Sent"):
// one of them that is a symbolic link is refused (FileError::NotOurs) before
// anything is made through it, as is anything else that is no folder.
FileResult MakeWorkingFolder(const std::string& folder, int ownDepth = 1);

// Removes the temporary files WriteFileAtomic leaves behind when the process is
// killed between writing and renaming, those at least minimumAgeSeconds old.
void RemoveStaleTemporaryFiles(const std::string& folder, int minimumAgeSeconds);

// Deletes a file; a file that does not exist is a failure with its description.
FileResult RemoveFile(const std::string& path);

// Empties a working file, making it when missing. It is replaced by an empty
// file; should its folder refuse that, a file of the user's own is cut to
// nothing in place, so that old entries are never read as new ones.
FileResult CreateEmptyFile(const std::string& path);

// Copies a file byte for byte, replacing the target atomically as `kind` says;
// the source is read as `fromKind` says.
FileResult CopyFileAtomic(const std::string& from, const std::string& to, FileKind kind = FileKind::Working,
                          FileKind fromKind = FileKind::Document);

}  // namespace qv
