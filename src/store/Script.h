#pragma once
// The active form script and its keys.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ProgramFolders.h"
#include "platform/Profile.h"
#include "store/FormFiles.h"

namespace qv {

struct FormSession;
struct PathMemo;

// The file whose Script section is the active form: scriptFile (trimmed)
// when set, else the command line as given, else the default form's file
// (store/DefaultForm.h: the settings file, or the shipped form when installed).
std::string ActiveScriptFile(FormFiles files);

// A key of the Script section of the active form script, blanks trimmed; empty
// when the file, the section or the key is missing. The script is read from the
// cache below.
std::string GetScriptValue(FormFiles files, std::string_view key);

// The form script file as last read, kept between page steps: a step on a large
// form would otherwise read and parse the whole script again. The file is read
// again only when it changed: another size, modification or change time, file or
// device; and when those are all the same but the file was changed so shortly
// before it was last read that a later edit could carry the same times, its
// content hash decides. A missing file reads as empty. Each form session owns one.
class ScriptCache {
 public:
  ScriptCache();
  ~ScriptCache();
  ScriptCache(const ScriptCache&) = delete;
  ScriptCache& operator=(const ScriptCache&) = delete;
  const ProfileSnapshot& Get(const std::string& file);
  // What store/PagePath works out from the script (the parsed skip lists, the path
  // of the recorded choice), kept beside it: emptied whenever the script is read
  // anew, so that a click costs no walk over every page of the script.
  std::shared_ptr<PathMemo>& PathMemoSlot();

 private:
  friend class ScriptHold;
  struct Entry;
  std::unique_ptr<Entry> entry_;
  int holds_ = 0;  // holds alive; the session is used on one thread
};
// The session's cache, made when first asked for.
ScriptCache& ScriptCacheOf(const FormSession& session);

// While a hold is alive, the session's cache gives the script as it was read when
// the outermost hold began, without looking at the file again: one page step
// looks up a key for many pages and the script does not change under it.
class ScriptHold {
 public:
  explicit ScriptHold(FormFiles files);
  ~ScriptHold();
  ScriptHold(const ScriptHold&) = delete;
  ScriptHold& operator=(const ScriptHold&) = delete;

 private:
  ScriptCache& cache_;
};

// Why a path cannot be read as a form script or a data file (`what` names which),
// as the sentence to show; nothing when it can (a missing file reads as empty).
// A device, FIFO, socket or folder is no such file, and one above the text-file
// limit is too large to read.
std::optional<std::string> TextFileProblem(const std::string& path, std::string_view what);

// The most pages a form may have: page numbers are 16-bit values.
inline constexpr int kMaxPages = 32767;
// Whether a TotalPages value is a whole number of pages above kMaxPages.
// A key of the script as the form shows it: the first of the user's languages
// the script gives the key in ("I2[de]"), else the key itself. What is sent and
// stored takes GetScriptValue, the plain words, so the desk reads one language.
std::string ShownScriptValue(FormFiles files, std::string_view key);
// The same in a script read into memory, for the given languages.
std::string ShownScriptValueIn(const ProfileSnapshot& script, std::string_view key,
                               const std::vector<std::string>& languages);

bool PageCountTooLarge(std::string_view totalPages);

// A key of the Script section of a script read into memory, by the same rule.
std::string ScriptValueIn(const ProfileSnapshot& script, std::string_view key);

// The n-th comma-separated item of a text, trimmed; past the last item the last
// item again; empty for n below 1.
std::string ListItem(std::string_view text, int n);

// Where a picture named by a form script lives: a relative path is taken against
// the folder of the script (a "\" counts as a folder separator). With a fallback
// folder, a relative picture that is not there is taken from that folder instead.
// The program and the form checker both find pictures through this.
std::string ResolvePicturePathFor(const std::string& scriptFile, std::string_view picture,
                                  const std::string& fallbackFolder = {});
// The fallback folder for the pictures of a script: the user's or an
// administrator's settings file of an installed program names pictures that stay
// in the shipped folder unless their own were put beside it. Empty for any other
// script (the shipped file finds its pictures beside it), and in portable mode.
std::string PictureFallbackFolder(const ProgramFolders& folders, const std::string& programFolder,
                                  const std::string& scriptFile);
// A picture of the active form script, by the rules above.
std::string ResolvePicturePath(FormFiles files, std::string_view picture);

}  // namespace qv
