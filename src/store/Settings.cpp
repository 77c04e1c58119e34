/*
 * Reads and writes single preferences. Reads by RunSetup go through FindSetting and its layers; a
 * read from a snapshot stays in that one file and applies the fallback here.
 */
#include "store/Settings.h"

#include "model/RunSetup.h"
#include "platform/Profile.h"
#include "store/SettingsLayers.h"

namespace qv {
namespace {

// A key written with nothing after it counts as missing: an empty Timeout in Mail reads as "120".
std::string OrFallback(std::string value, const SettingKey& key) {
  if (value.empty()) return std::string(key.fallback);
  return value;
}

}  // namespace

std::string AutoFillKey(int n) { return std::string(setting::kAutoFillPrefix) + std::to_string(n); }

std::string SettingsPath(const RunSetup& run) { return ProgramFile(run, kSettingsFile); }

std::string ReadSetting(const RunSetup& run, const SettingKey& key) { return FindSetting(run, key).value; }

std::string ReadSetting(const ProfileSnapshot& settings, const SettingKey& key) {
  return OrFallback(ProfileReadValue(settings.Lookup(key.section, key.name)), key);
}

// A bare name carries no fallback, so an absent AF3 reads as empty.
std::string ReadSetting(const RunSetup& run, std::string_view key) {
  return FindSetting(run, setting::kPreferences, key).value;
}

void WriteSetting(const RunSetup& run, std::string_view key, std::string_view value) {
  // A preference not kept is only the default again at the next start.
  (void)ProfileWrite(SettingsPath(run), setting::kPreferences, key, value, FileKind::Settings);
}

std::string ReadSettingsSection(const RunSetup& run, std::string_view section, std::string_view key) {
  return FindSetting(run, section, key).value;
}

}  // namespace qv
