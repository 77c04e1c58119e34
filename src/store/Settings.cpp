#include "store/Settings.h"

#include "model/Program.h"
#include "platform/Profile.h"

namespace qv {

std::string SettingsPath(const Program& program) { return ProgramFile(program, kSettingsFile); }

std::string ReadSetting(const Program& program, std::string_view key) {
  return ProfileRead(SettingsPath(program), "Settings", key);
}

void WriteSetting(const Program& program, std::string_view key, std::string_view value) {
  // A preference not kept is only the default again at the next start.
  (void)ProfileWrite(SettingsPath(program), "Settings", key, value);
}

std::string ReadSettingsSection(const Program& program, std::string_view section, std::string_view key) {
  return ProfileRead(SettingsPath(program), section, key);
}

}  // namespace qv
