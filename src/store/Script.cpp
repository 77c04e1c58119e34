/*
 * Answers lookups in the form script from a parsed copy kept with the session, and reads the file
 * again when its stamp or its content shows a change. A lookup goes from ActiveScriptFile, which
 * picks the file, through ScriptCache::Get, which decides whether the copy still stands, to
 * ScriptValueIn, which trims the value. A ScriptHold suspends the checks on that file while it
 * lives, so that several lookups see one reading. The other functions split lists, check page
 * counts and text files, and resolve picture paths against the script's folder.
 */
#include "store/Script.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "model/FormSession.h"
#include "model/RunSetup.h"
#include "platform/FileOps.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/DefaultForm.h"
#include "store/Settings.h"
#include "platform/Translate.h"

namespace qv {

std::string ActiveScriptFile(FormFiles files) {
  // The session's own choice comes before the command line; one made of blanks counts as no
  // choice.
  std::string chosen = TrimBlanks(files.form.scriptFile);
  if (!chosen.empty()) return chosen;
  if (!files.run.commandLine.empty()) return files.run.commandLine;  // as given: not trimmed, quotes kept
  return DefaultFormFile(files.run);
}

namespace {

// What stat tells of a file; any difference means it was changed or replaced.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};

  static FileStamp Of(const std::string& file) {
    FileStamp s;
    struct stat st {};
    // A file that stat cannot reach keeps the default stamp, so one that stays missing compares
    // equal each time and is not loaded again.
    if (::stat(file.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = st.st_mtim;
    s.changed = st.st_ctim;
    return s;
  }
  // Device and inode tell apart a file put in place of another with the same size; the change time
  // shows an edit whose modification time was set back.
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

// File times advance in steps (a clock tick; two seconds on FAT), so an edit made
// within this long after the script was read may leave its times unchanged.
constexpr std::chrono::seconds kTimeStampStep{3};

size_t HashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// True when the last change lies too close to the reading for equal stamps to prove equal content.
// With a step of 3, a change at second 10 read at 12 gives 13 >= 12, true; read at 14 it is false.
bool ChangedSoonAfter(const FileStamp& stamp, std::chrono::system_clock::time_point readAt) {
  using namespace std::chrono;
  const system_clock::time_point changed{duration_cast<system_clock::duration>(
      seconds(stamp.changed.tv_sec) + nanoseconds(stamp.changed.tv_nsec))};
  return changed + kTimeStampStep >= readAt;
}

std::string ReadOrEmpty(const std::string& file) {
  std::string bytes;
  // Whatever a failed read left behind is thrown away, so an unreadable script counts as an empty
  // one.
  if (!ReadWholeFile(file, bytes)) bytes.clear();
  return bytes;
}

}  // namespace

struct ScriptCache::Entry {
  std::string file;
  bool loaded = false;
  FileStamp stamp;
  size_t hash = 0;
  // When the file was last read or its content compared: an edit after this time
  // gets a change time no earlier than this, less one time step.
  std::chrono::system_clock::time_point readAt;
  ProfileSnapshot script;
  std::shared_ptr<PathMemo> pathMemo;

  void Load(const std::string& name, const FileStamp& at, std::chrono::system_clock::time_point now,
            std::string bytes) {
    file = name;
    loaded = true;
    stamp = at;
    // Taken from the raw bytes before decoding, because Get compares raw bytes with it.
    hash = HashOf(bytes);
    readAt = now;
    script = ProfileSnapshot::Parse(DecodeFileText(bytes));
    // The memo was worked out from the old script. Only the cache's share is dropped, so a caller
    // still holding the pointer can finish with it.
    pathMemo.reset();
  }
};

ScriptCache::ScriptCache() : entry_(std::make_unique<Entry>()) {}
ScriptCache::~ScriptCache() = default;

// The reference is to the cache's one copy, which a later reload replaces in place.
const ProfileSnapshot& ScriptCache::Get(const std::string& file) {
  Entry& cache = *entry_;
  const bool sameFile = cache.loaded && cache.file == file;
  // Under a hold the same file is not looked at again, but another file name still gets loaded.
  if (sameFile && holds_ > 0) return cache.script;
  // Time and stamp are both taken before the read, so an edit made during it shows up at the next
  // look, as a different stamp or through the content check.
  const auto now = std::chrono::system_clock::now();
  const FileStamp stamp = FileStamp::Of(file);
  if (!sameFile || !(stamp == cache.stamp)) {
    cache.Load(file, stamp, now, ReadOrEmpty(file));
  } else if (stamp.exists && ChangedSoonAfter(stamp, cache.readAt)) {
    // The stamp is equal but too fresh to rely on, so the content decides. When that is equal too,
    // readAt moves on to now, and once the change is more than three seconds old the file is no
    // longer read for this.
    std::string bytes = ReadOrEmpty(file);
    if (HashOf(bytes) != cache.hash)
      cache.Load(file, stamp, now, std::move(bytes));
    else
      cache.readAt = now;
  }
  return cache.script;
}

// Does not look at the file itself, so the script must have been checked first, as PagesOnPath
// does by taking a ScriptHold.
std::shared_ptr<PathMemo>& ScriptCache::PathMemoSlot() { return entry_->pathMemo; }

ScriptCache& ScriptCacheOf(const FormSession& session) {
  if (!session.scriptCache) session.scriptCache = std::make_shared<ScriptCache>();
  return *session.scriptCache;
}

ScriptHold::ScriptHold(FormFiles files) : cache_(ScriptCacheOf(files.form)) {
  // The outermost hold looks at the file once; the inner ones take it as it is.
  if (cache_.holds_ == 0) cache_.Get(ActiveScriptFile(files));
  ++cache_.holds_;
}

ScriptHold::~ScriptHold() { --cache_.holds_; }

std::string GetScriptValue(FormFiles files, std::string_view key) {
  return ScriptValueIn(ScriptCacheOf(files.form).Get(ActiveScriptFile(files)), key);
}

// Languages are tried in their given order: for the key `K` with `de` and `fr` that is `K[de]`,
// `K[fr]`, then `K`. An empty translation is passed over like a missing one.
std::string ShownScriptValueIn(const ProfileSnapshot& script, std::string_view key,
                               const std::vector<std::string>& languages) {
  for (const std::string& language : languages)
    if (std::string shown = ScriptValueIn(script, std::string(key) + "[" + language + "]"); !shown.empty())
      return shown;
  return ScriptValueIn(script, key);
}

std::string ShownScriptValue(FormFiles files, std::string_view key) {
  return ShownScriptValueIn(ScriptCacheOf(files.form).Get(ActiveScriptFile(files)), key, files.run.languages);
}

bool PageCountTooLarge(std::string_view totalPages) {
  const std::string t = TrimSpace(totalPages);
  // The character test keeps out forms that strtod would accept, such as `inf`, `nan` and
  // hexadecimal numbers.
  if (t.empty() || t.find_first_not_of("0123456789.+-eE") != std::string::npos) return false;
  char* end = nullptr;
  const double value = std::strtod(t.c_str(), &end);
  // The whole text must be used up: `1-2` passes the character test, but strtod stops after the 1,
  // so it does not count as a number.
  return end == t.c_str() + t.size() && std::isfinite(value) && RoundHalfEven(value) > kMaxPages;
}

std::optional<std::string> TextFileProblem(const std::string& path, std::string_view what) {
  switch (CheckTextFile(path)) {
    case TextFileState::NotRegular:
      return Filled(Translated("Message", "Sorry, but %1 is not %2."), {path, what});
    case TextFileState::TooLarge:
      return Filled(Translated("Message", "Sorry, but %1 is too large to be %2."), {path, what});
    default:
      return std::nullopt;
  }
}

std::string ScriptValueIn(const ProfileSnapshot& script, std::string_view key) {
  return TrimBlanks(ProfileReadValue(script.Lookup("Script", key)));
}

std::string ListItem(std::string_view text, int n) {
  // The added comma lets the last item end like the others. Asking past the end gives the last
  // item again: `a,b` gives `b` for 2 and for 3, and an n of 0 gives an empty text.
  std::string rest = std::string(text) + ",";
  std::string item;
  for (int i = 0; i < n; ++i) {
    if (rest.empty()) break;
    size_t comma = rest.find(',');
    item = rest.substr(0, comma);
    rest.erase(0, comma + 1);
  }
  return TrimBlanks(item);
}

std::string PictureFallbackFolder(const ProgramFolders& folders, const std::string& programFolder,
                                  const std::string& scriptFile) {
  if (folders.portable) return {};
  for (const SettingsFile& file : SettingsFiles(folders, programFolder)) {
    if (file.source == SettingSource::Shipped) continue;
    std::error_code ec;
    // Equal names settle it without touching the disk; equivalent finds the same file under
    // another path, and the error code keeps a missing file from throwing.
    if (scriptFile == file.path || std::filesystem::equivalent(scriptFile, file.path, ec))
      return folders.shared;
  }
  return {};
}

std::string ResolvePicturePath(FormFiles files, std::string_view picture) {
  const std::string script = ActiveScriptFile(files);
  return ResolvePicturePathFor(script, picture,
                               PictureFallbackFolder(files.run.folders, files.run.programFolder, script));
}

// Backslashes become slashes first, so that a relative path is split into folders. A script of
// `/a/form` with the picture `img\x.bmp` gives `/a/img/x.bmp`.
std::string ResolvePicturePathFor(const std::string& scriptFile, std::string_view picture,
                                  const std::string& fallbackFolder) {
  std::string path(picture);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty()) return path;
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  std::filesystem::path base = std::filesystem::path(scriptFile).parent_path();
  // A script named without a folder has an empty parent, which stands for the current folder.
  if (base.empty()) base = ".";
  std::string resolved = (base / p).lexically_normal().string();
  std::error_code ec;
  // The fallback is used only when nothing exists beside the script; whether the picture exists
  // there is not checked.
  if (!fallbackFolder.empty() && !std::filesystem::exists(resolved, ec))
    resolved = (std::filesystem::path(fallbackFolder) / p).lexically_normal().string();
  return resolved;
}

}  // namespace qv
