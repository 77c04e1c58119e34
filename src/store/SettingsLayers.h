#pragma once
// The settings as layers. An installed program looks a value up in the user's
// settings file first, then in each administrator's file ($XDG_CONFIG_DIRS, best
// first), then in the shipped one: an administrator sets defaults for everyone,
// and a user overrides them in their own file. Writes go to the user's file alone
// (store/Settings.h). A portable program has the one settings file beside it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Profile.h"

namespace qv {

struct ProgramFolders;
struct RunSetup;
struct SettingKey;

// Where a value came from. Fallback: no file gives one, so the key's own
// fallback (SettingKey::fallback) stands.
enum class SettingSource { User, Administrator, Shipped, Fallback };

// "user", "administrator", "shipped", "default".
std::string_view SettingSourceName(SettingSource source);

struct SettingsFile {
  SettingSource source = SettingSource::User;
  std::string path;
};

// The files a value is looked up in, best first. The user's file is there whether
// it exists or not; so is the shipped one, of an installed program.
std::vector<SettingsFile> SettingsFiles(const ProgramFolders& folders, const std::string& programFolder);
std::vector<SettingsFile> SettingsFiles(const RunSetup& run);

struct SettingValue {
  std::string value;  // by the profile read rule (trimmed, at most 3071 characters)
  SettingSource source = SettingSource::Fallback;
  std::string file;  // the file that gave the value; empty for the fallback
};

// A key from the first file that gives it a value; a key that is missing or empty
// in a file gives none there, and the next file is asked. With no file giving
// one, the key's fallback (from store/Settings.h) or, for a bare name, empty.
SettingValue FindSetting(const RunSetup& run, const SettingKey& key);
SettingValue FindSetting(const RunSetup& run, std::string_view section, std::string_view name);

// Every settings file read once, for a caller that looks up many keys in a row
// (the Preferences dialog). The same answers as FindSetting at the time of loading.
class LayeredSettings {
 public:
  static LayeredSettings Load(const RunSetup& run);
  static LayeredSettings Load(const std::vector<SettingsFile>& files);
  SettingValue Find(const SettingKey& key) const;
  SettingValue Find(std::string_view section, std::string_view name) const;
  // What the key stands for without the user's file: the administrator's value,
  // else the shipped one, else the fallback. A dialog shows it as the default
  // that a value of the user's overrides, and that an emptied one gives back.
  SettingValue DefaultFor(const SettingKey& key) const;
  // A key of one of the files (a path FindSetting gave), by the profile read
  // rule, not looked for in the others: a list kept as a count and numbered keys
  // is read whole from the file that gives its count.
  std::string ReadIn(const std::string& file, std::string_view section, std::string_view name) const;

 private:
  struct Layer {
    SettingsFile file;
    ProfileSnapshot snapshot;
  };
  std::vector<Layer> layers_;
};

}  // namespace qv
