#pragma once
// The settings file QUORVANE.INI in the program folder: its Settings section
// holds the preferences, its Script section the default form, and its Mail and
// Addressbook sections the mail set-up.
#include <string>
#include <string_view>

namespace qv {

struct Program;

inline constexpr std::string_view kSettingsFile = "QUORVANE.INI";

std::string SettingsPath(const Program& program);

// Profile read / write on the Settings section.
std::string ReadSetting(const Program& program, std::string_view key);
void WriteSetting(const Program& program, std::string_view key, std::string_view value);

// Profile read of any other section of the settings file (Mail, Addressbook).
std::string ReadSettingsSection(const Program& program, std::string_view section, std::string_view key);

}  // namespace qv
