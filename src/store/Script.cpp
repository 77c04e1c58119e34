#include "store/Script.h"

#include <filesystem>

#include "platform/FileOps.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "shell/Program.h"
#include "store/Settings.h"

namespace qv {

std::string ActiveScriptFile(const Program& program) {
  std::string chosen = TrimBlanks(program.ScriptFileName);
  if (!chosen.empty()) return chosen;
  if (!program.commandLine.empty()) return program.commandLine;  // as given: not trimmed, quotes kept
  return SettingsPath(program);
}

std::string GetScriptValue(const Program& program, std::string_view key) {
  return TrimBlanks(ProfileRead(ActiveScriptFile(program), "Script", key));
}

std::optional<std::string> TextFileProblem(const std::string& path, std::string_view what) {
  switch (CheckTextFile(path)) {
    case TextFileState::NotRegular:
      return "Sorry, but " + path + " is not " + std::string(what) + ".";
    case TextFileState::TooLarge:
      return "Sorry, but " + path + " is too large to be " + std::string(what) + ".";
    default:
      return std::nullopt;
  }
}

std::string ScriptValueIn(const ProfileSnapshot& script, std::string_view key) {
  return TrimBlanks(ProfileReadValue(script.Lookup("Script", key)));
}

std::string ListItem(std::string_view text, int n) {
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

std::string ResolvePicturePath(const Program& program, std::string_view picture) {
  const std::string script = ActiveScriptFile(program);
  std::string resolved = ResolvePicturePathFor(script, picture);
  // An installed program's settings file is the user's copy of the shipped one; the
  // pictures it names stay in the shipped folder unless the user put their own beside it.
  std::error_code ec;
  if (!program.folders.portable && script == SettingsPath(program) && !resolved.empty() &&
      !std::filesystem::exists(resolved, ec))
    resolved = ResolvePicturePathFor(FolderFile(program.folders.shared, kSettingsFile), picture);
  return resolved;
}

std::string ResolvePicturePathFor(const std::string& scriptFile, std::string_view picture) {
  std::string path(picture);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty()) return path;
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  std::filesystem::path base = std::filesystem::path(scriptFile).parent_path();
  if (base.empty()) base = ".";
  return (base / p).lexically_normal().string();
}

}  // namespace qv
