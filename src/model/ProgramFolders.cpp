#include "model/ProgramFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Text.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSettingsName = "QUORVANE.INI";
constexpr std::string_view kManualName = "quorvane.html";
constexpr const char* kSubfolder = "quorvane";

std::string HomeFolder(const EnvironmentLookup& environment) {
  const char* home = environment("HOME");
  if (home && *home) return home;
  // An unset or empty HOME falls back to the user's password entry, and to the root folder when
  // that gives none.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

// An XDG base directory: the variable when it holds an absolute path (the
// standard says relative ones are to be ignored), else its default under home.
std::string BaseFolder(const EnvironmentLookup& environment, const char* variable,
                       std::string_view fallbackUnderHome) {
  const char* value = environment(variable);
  // An empty value fails this test as well. With HOME=/home/u and XDG_STATE_HOME unset, the result
  // is /home/u/.local/state.
  if (value && value[0] == '/') return value;
  return FolderFile(HomeFolder(environment), fallbackUnderHome);
}

// $XDG_CONFIG_DIRS, colon-separated and best first; relative entries are ignored
// as the standard says, and an unset or empty variable stands for /etc/xdg.
std::vector<std::string> AdministratorFolders(const EnvironmentLookup& environment) {
  const char* value = environment("XDG_CONFIG_DIRS");
  const std::string dirs = value && *value ? value : "/etc/xdg";
  std::vector<std::string> folders;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir[0] == '/') folders.push_back(FolderFile(dir, kSubfolder));
    start = end + 1;
  }
  return folders;
}

bool FolderCanBeWritten(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

}  // namespace

ProgramFolders ChooseProgramFolders(const std::string& programFolder, const EnvironmentLookup& environment) {
  ProgramFolders folders;
  std::error_code ec;
  const std::string beside = FolderFile(programFolder, kSettingsName);
  if (fs::is_regular_file(beside, ec) && FolderCanBeWritten(programFolder.empty() ? "." : programFolder)) {
    folders.portable = true;
    folders.settings = folders.state = folders.data = folders.shared = programFolder;
    return folders;
  }
  folders.portable = false;
  folders.settings = FolderFile(BaseFolder(environment, "XDG_CONFIG_HOME", ".config"), kSubfolder);
  folders.state = FolderFile(BaseFolder(environment, "XDG_STATE_HOME", ".local/state"), kSubfolder);
  folders.data = FolderFile(BaseFolder(environment, "XDG_DATA_HOME", ".local/share"), kSubfolder);
  folders.shared = ShippedFolderOf(programFolder);
  folders.administrator = AdministratorFolders(environment);
  return folders;
}

// Works on the text of the path alone, so nothing has to exist and links are not followed:
// /usr/bin becomes /usr/bin/../share/quorvane, then /usr/share/quorvane.
std::string ShippedFolderOf(const std::string& programFolder) {
  // bin/quorvane -> share/quorvane: the prefix is wherever the program was installed.
  return (fs::path(programFolder) / ".." / "share" / kSubfolder).lexically_normal().string();
}

std::string RunningProgramFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}

ProgramFolders ChooseProgramFolders(const std::string& programFolder) {
  return ChooseProgramFolders(programFolder, [](const char* name) { return std::getenv(name); });
}

FileResult PrepareProgramFolders(const ProgramFolders& folders) {
  if (folders.portable) return FileResult::Ok();
  for (const std::string* folder : {&folders.settings, &folders.state, &folders.data}) {
    // Entered values and unsent mail are the user's own business: every folder
    // made on the way is private, and one that is a link is refused.
    if (FileResult made = MakeWorkingFolder(*folder); !made) {
      if (made.kind != FileError::NotOurs) made.error = *folder + ": " + made.error;
      return made;
    }
  }
  return FileResult::Ok();
}

std::string FolderFileFor(const ProgramFolders& folders, const std::string& programFolder,
                          std::string_view name) {
  if (folders.portable) return FolderFile(programFolder, name);
  // Upper case serves the comparison only; the path is built with the name as given. The manual's
  // name is matched exactly.
  const std::string upper = ToUpper(name);
  if (upper == kSettingsName) return FolderFile(folders.settings, name);
  if (upper == "SCRATCH1.TXT" || upper == "SCRATCH2.TXT") return FolderFile(folders.state, name);
  if (name == kManualName) return FolderFile(folders.shared, name);
  // Any other name, such as Outbox, belongs to the user's data.
  return FolderFile(folders.data, name);
}

}  // namespace qv
