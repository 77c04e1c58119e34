/*
 * Sets up a program that tests can run without touching the user's own files: a temporary folder,
 * a scripted UI and a fixed clock, joined through the pointers in `Program`. Settings and scripts
 * are written into that folder as plain files; nothing here loads them, so a test writes them
 * before the program step that reads them. The folder goes away with its object.
 */
#include "support/TestProgram.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <random>
#include <sstream>

#include "model/ProgramFolders.h"

namespace qv::test {

Control& Named(Window& window, std::string_view name) {
  Control* c = window.Find(name);
  if (!c) throw std::invalid_argument("no control " + std::string(name) + " in " + window.name);
  return *c;
}

TempFolder::TempFolder() {
  std::random_device rd;
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    std::filesystem::path p = base / ("quorvane-test-" + std::to_string(rd()));
    // `create_directory` returns false when the name is already taken, so the loop draws another
    // number; other errors throw.
    if (std::filesystem::create_directory(p)) {
      path_ = p.string();
      break;
    }
  }
}

// Uses the `error_code` forms throughout, as a destructor must not throw. An entry gets its rights
// before `increment` steps into it, so a locked subfolder can be opened.
TempFolder::~TempFolder() {
  std::error_code ec;
  // Folders made read-only by a test must be writable again to be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  // The iterator visits what is inside the folder, not the folder itself.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::File(std::string_view name) const { return path_ + "/" + std::string(name); }

// `name` may hold subfolders, which are created as needed; an existing file is replaced.
std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::string p = File(name);
  std::filesystem::create_directories(std::filesystem::path(p).parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempFolder::Read(std::string_view name) const {
  std::ifstream in(File(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void EditKeepingSizeAndTime(const std::string& path, std::string_view from, std::string_view to) {
  ASSERT_EQ(from.size(), to.size());
  struct stat before {};
  // The times are taken before the file is read, since reading may change its access time.
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  const int fd = ::open(path.c_str(), O_WRONLY);  // the same file, not a new one renamed over it
  ASSERT_GE(fd, 0);
  // Equal lengths mean that writing from offset 0 covers the old content exactly, with no
  // truncation needed.
  ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
  const timespec times[2] = {before.st_atim, before.st_mtim};
  // Must follow the write, which sets a new modification time itself.
  ASSERT_EQ(::futimens(fd, times), 0);
  ::close(fd);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  ASSERT_EQ(after.st_size, before.st_size);
  ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// `program` points at this object's own `ui` and `clock`, so the object must stay where it was
// built. The folder belongs to the caller and outlasts the run, which lets the next run find what
// this one left.
ProgramRun::ProgramRun(const std::string& folder) {
  program.programFolder = folder;
  program.ui = &ui;
  program.clock = &clock;
}

TestProgram::TestProgram() {
  program.programFolder = folder.path();
  program.ui = &ui;
  program.clock = &clock;
}

// `scriptLines` must not bring its own "[Script]" header, as one is written here. The line end
// added after it keeps `extra` on a line of its own even when the last key has none.
void TestProgram::WriteSettings(std::string_view scriptLines, std::string_view extra) {
  folder.Write("QUORVANE.INI", "[Script]\r\n" + std::string(scriptLines) + "\r\n" + std::string(extra));
}

std::string TestProgram::WriteScript(std::string_view name, std::string_view scriptLines) {
  return folder.Write(name, "[Script]\r\n" + std::string(scriptLines) + "\r\n");
}

// Only the program's folder moves to usr/bin: `WriteSettings` and `WriteScript` still write to the
// top of the temporary folder.
void TestProgram::Install(const std::string& configDirs) {
  std::filesystem::create_directories(folder.File("usr/bin"));
  const std::map<std::string, std::string> environment{
      {"HOME", folder.File("home")},
      {"XDG_CONFIG_DIRS", configDirs.empty() ? folder.File("etc/xdg") : configDirs}};
  program.programFolder = folder.File("usr/bin");
  // The lookup replaces the real environment and answers null for other names, as `getenv` does
  // for unset ones. Its pointers reach into the local map, so they are valid only until this
  // method returns.
  program.folders =
      ChooseProgramFolders(program.programFolder, [&environment](const char* name) -> const char* {
        auto it = environment.find(name);
        return it == environment.end() ? nullptr : it->second.c_str();
      });
}

}  // namespace qv::test
