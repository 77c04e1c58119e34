#include "store/Script.h"

#include <filesystem>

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
  return ResolvePicturePathFor(ActiveScriptFile(program), picture);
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
