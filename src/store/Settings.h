#pragma once
// The settings file QUORVANE.INI in the program folder: its Settings section
// holds the preferences, its Script section the default form, and its Mail and
// Addressbook sections the mail set-up. An installed program reads each value
// from the user's file, else the administrator's, else the shipped one
// (store/SettingsLayers.h), and writes the user's file alone.
#include <string>
#include <string_view>

namespace qv {

struct RunSetup;
class ProfileSnapshot;

inline constexpr std::string_view kSettingsFile = "QUORVANE.INI";

// One key of the settings file, and the value a missing or empty key stands for.
struct SettingKey {
  std::string_view section;
  std::string_view name;
  std::string_view fallback;
};

// Every key the program reads or writes in the settings file, in one place.
namespace setting {
inline constexpr std::string_view kPreferences = "Settings";
inline constexpr std::string_view kMail = "Mail";
// One key per alias, holding its mail address.
inline constexpr std::string_view kAddressbook = "Addressbook";

// The default font size in points; empty leaves the program's own.
inline constexpr SettingKey kFontSize{kPreferences, "FontSize", ""};
// How many auto-fill entries follow as AF1, AF2, ...
inline constexpr SettingKey kTotalAutoFill{kPreferences, "TotalAutoFill", "0"};
inline constexpr std::string_view kAutoFillPrefix = "AF";
// Read in the user's file alone: the edition (store/DefaultForm.h) of the shipped
// form that the file's Script section was copied from, so that the copy, while
// unchanged, gives way to a newer shipped form.
inline constexpr SettingKey kCopiedFormEdition{kPreferences, "CopiedFormEdition", ""};

inline constexpr SettingKey kMailTransport{kMail, "Transport", "Outbox"};
inline constexpr SettingKey kMailOutbox{kMail, "Outbox", "Outbox"};
inline constexpr SettingKey kMailTimeout{kMail, "Timeout", "120"};
inline constexpr SettingKey kMailSendmail{kMail, "Sendmail", "/usr/sbin/sendmail"};
inline constexpr SettingKey kMailServer{kMail, "Server", ""};
inline constexpr SettingKey kMailUser{kMail, "User", ""};
inline constexpr SettingKey kMailCAFile{kMail, "CAFile", ""};
inline constexpr SettingKey kMailSecurity{kMail, "Security", ""};
inline constexpr SettingKey kMailFrom{kMail, "From", ""};
// Fingerprints or addresses of the keys every form is encrypted to (output/mail/Encryption.h).
inline constexpr SettingKey kMailEncryptTo{kMail, "EncryptTo", ""};
}  // namespace setting

// The name of the n-th auto-fill entry (1-based): "AF1".
std::string AutoFillKey(int n);

// The user's settings file: the one the program writes.
std::string SettingsPath(const RunSetup& run);

// A key by the profile read rule, from the first settings file that gives it a
// value, or its fallback when none does.
std::string ReadSetting(const RunSetup& run, const SettingKey& key);
// The same in one file read into memory.
std::string ReadSetting(const ProfileSnapshot& settings, const SettingKey& key);

// Profile read (layered as above) / write (the user's file) of any key of the
// Settings section (the auto-fill entries).
std::string ReadSetting(const RunSetup& run, std::string_view key);
void WriteSetting(const RunSetup& run, std::string_view key, std::string_view value);

// Profile read, layered as above, of any other section of the settings (Mail, Addressbook).
std::string ReadSettingsSection(const RunSetup& run, std::string_view section, std::string_view key);

}  // namespace qv
