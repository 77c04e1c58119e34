/*
 * Reads and writes single values of the settings file through the profile functions. Reads that
 * take a SettingKey pass through OrFallback, so a missing key and an empty one both come back as
 * the key's default; reads by plain name return what the profile gives, with no default added.
 */
#include "store/Settings.h"

#include "model/Program.h"
#include "platform/Profile.h"

namespace qv {
namespace {

std::string OrFallback(std::string value, const SettingKey& key) {
  if (value.empty()) return std::string(key.fallback);
  return value;
}

}  // namespace

std::string AutoFillKey(int n) { return std::string(setting::kAutoFillPrefix) + std::to_string(n); }

std::string SettingsPath(const Program& program) { return ProgramFile(program, kSettingsFile); }

std::string ReadSetting(const Program& program, const SettingKey& key) {
  return OrFallback(ProfileRead(SettingsPath(program), key.section, key.name), key);
}

// Works on a snapshot parsed beforehand, so several keys can be read from one state of the file.
std::string ReadSetting(const ProfileSnapshot& settings, const SettingKey& key) {
  return OrFallback(ProfileReadValue(settings.Lookup(key.section, key.name)), key);
}

std::string ReadSetting(const Program& program, std::string_view key) {
  return ProfileRead(SettingsPath(program), setting::kPreferences, key);
}

void WriteSetting(const Program& program, std::string_view key, std::string_view value) {
  // A preference not kept is only the default again at the next start.
  (void)ProfileWrite(SettingsPath(program), setting::kPreferences, key, value, FileKind::Settings);
}

std::string ReadSettingsSection(const Program& program, std::string_view section, std::string_view key) {
  return ProfileRead(SettingsPath(program), section, key);
}

}  // namespace qv
