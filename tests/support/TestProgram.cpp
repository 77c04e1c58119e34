#include "support/TestProgram.h"

#include <fstream>
#include <stdexcept>
#include <random>
#include <sstream>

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
    if (std::filesystem::create_directory(p)) {
      path_ = p.string();
      break;
    }
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Folders made read-only by a test must be writable again to be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::File(std::string_view name) const { return path_ + "/" + std::string(name); }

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

TestProgram::TestProgram() {
  program.programFolder = folder.path();
  program.ui = &ui;
  program.clock = &clock;
}

void TestProgram::WriteSettings(std::string_view scriptLines, std::string_view extra) {
  folder.Write("QUORVANE.INI",
               "[Script]\r\n" + std::string(scriptLines) + "\r\n" + std::string(extra));
}

std::string TestProgram::WriteScript(std::string_view name, std::string_view scriptLines) {
  return folder.Write(name, "[Script]\r\n" + std::string(scriptLines) + "\r\n");
}

}  // namespace qv::test
