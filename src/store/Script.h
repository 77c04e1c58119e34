#pragma once
// The active form script and its keys.
#include <string>
#include <string_view>

#include "platform/Profile.h"

namespace qv {

struct Program;

// The file whose Script section is the active form: ScriptFileName (trimmed)
// when set, else the command line as given, else the settings file.
std::string ActiveScriptFile(const Program& program);

// A key of the Script section of the active form script, blanks trimmed; empty
// when the file, the section or the key is missing.
std::string GetScriptValue(const Program& program, std::string_view key);

// A key of the Script section of a script read into memory, by the same rule.
std::string ScriptValueIn(const ProfileSnapshot& script, std::string_view key);

// The n-th comma-separated item of a text, trimmed; past the last item the last
// item again; empty for n below 1.
std::string ListItem(std::string_view text, int n);

// Where a picture named by a script lives: a relative path is taken against the
// folder of the form script (a "\" counts as a folder separator).
std::string ResolvePicturePath(const Program& program, std::string_view picture);
// The same for a given form script file.
std::string ResolvePicturePathFor(const std::string& scriptFile, std::string_view picture);

}  // namespace qv
