#pragma once
// A program in a temporary program folder, wired to a FakeUi and a fixed clock.
#include <filesystem>
#include <ostream>
#include <type_traits>
#include <string>
#include <string_view>

#include "model/Program.h"
#include "platform/Clock.h"
#include "support/FakeUi.h"

namespace qv {
// Test messages name a window's control as the window does.
template <class Id>
requires kIsControlId<Id> std::ostream& operator<<(std::ostream& os, Id id) { return os << NameOf(id); }
}  // namespace qv

namespace qv::test {

// A fresh temporary folder, removed with everything in it when destroyed.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const;
  // Writes a file (bytes as given) and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;

 private:
  std::string path_;
};

// A control by the name its widget carries, for tables of cases that list
// controls by name; a name the window lacks fails the test.
Control& Named(Window& window, std::string_view name);

// A clock that always says the same.
class FixedClock : public Clock {
 public:
  std::chrono::system_clock::time_point now{};
  std::string text = "3/5/97 10:20:30 AM";
  std::chrono::system_clock::time_point Now() override { return now; }
  std::string GeneralDate(std::chrono::system_clock::time_point) override { return text; }
};

// Overwrites a file in place with text of the same length and puts its
// modification time back, as an editor saving twice within one second would
// leave it: the size and the time say nothing changed.
void EditKeepingSizeAndTime(const std::string& path, std::string_view from, std::string_view to);

// One run of Quorvane on a folder of the test's own, wired as TestProgram is: for
// tests that start the program several times on one folder, as a user does after
// a crash or two users sharing it would.
struct ProgramRun {
  FakeUi ui;
  FixedClock clock;
  Program program;

  explicit ProgramRun(const std::string& folder);
  Control& C(MainControl control) { return program.mainWindow[control]; }
};

struct TestProgram {
  TempFolder folder;
  FakeUi ui;
  FixedClock clock;
  Program program;

  TestProgram();
  // Writes QUORVANE.INI in the program folder with a Script section built from
  // "key=value" lines, plus any extra text (other sections).
  void WriteSettings(std::string_view scriptLines, std::string_view extra = {});
  // Writes a form script file into the folder and returns its path.
  std::string WriteScript(std::string_view name, std::string_view scriptLines);
  // Makes the program an installed one with its prefix in the temporary folder:
  // it runs from usr/bin (made here), the user's home is home/, and
  // $XDG_CONFIG_DIRS reads `configDirs` (the folder's etc/xdg unless given).
  void Install(const std::string& configDirs = {});
};

}  // namespace qv::test
