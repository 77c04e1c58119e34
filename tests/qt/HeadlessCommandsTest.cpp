// The program's commands that need no window, run as a separate process with no
// display at all, as a build job or a terminal runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestProgram.h"

namespace qv::test {
namespace {

struct Outcome {
  int exitCode = -1;
  std::string out;  // standard output, then standard error after a "--stderr--" line
};

// Runs build/quorvane with the arguments (already quoted for the shell) and no
// display: DISPLAY and WAYLAND_DISPLAY unset, no Qt platform chosen, and any
// other variables as given ("NAME=value ...").
Outcome RunQuorvane(const std::string& arguments, const std::string& errFile,
                    const std::string& program = std::string(QUORVANE_BINARY_DIR) + "/quorvane",
                    const std::string& environment = {}) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment + " '" +
                              program + "' " + arguments + " 2>'" + errFile + "'";
  Outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return o;
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) o.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

TEST(HeadlessCheck, PrintsFindingsAndExitsByTheWorstOfThem) {
  TempFolder folder;
  const std::string err = folder.File("stderr.txt");
  const std::string bundled = std::string(QUORVANE_SOURCE_DIR) + "/examples/QUORVANE.INI";
  Outcome clean = RunQuorvane("--check " + Quote(bundled), err);
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "");

  const std::string broken = folder.Write("first.qvm", "[Script]\nFormTitle=T\nTotalPage=3\n");
  Outcome bad = RunQuorvane("--check " + Quote(bundled) + " " + Quote(broken), err);
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.out.find(broken + ":3:1: error: TotalPage is not a known key; did you mean TotalPages?\n"),
            std::string::npos)
      << bad.out;

  Outcome usage = RunQuorvane("--check", err);
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_NE(folder.Read("stderr.txt").find("--check"), std::string::npos);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A two-page form with one required name, and the entries of a user who gave it.
constexpr const char* kDeskForm =
    "[Script]\nFormTitle=Desk Move\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=2\n"
    "Alias=facilities@example.com\nI1=Welcome.\nI2=Who are you?\nF2FIELD=EDITS, Contact\nF2SWITCH=1\n"
    "F2LABELS=*Name\n";
constexpr const char* kEntries =
    "[Page 2]\r\nPage2.33=Ada\r\n[Email Section 2]\r\nSection=Contact\r\nItem33=Name: Ada\r\n";

class HeadlessForm : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string err = folder.File("stderr.txt");
  const std::string form = folder.Write("desk.qvm", kDeskForm);
  const std::string data = folder.Write("entries.qvd", kEntries);
};

// Entries walked in the window and exported, then composed and submitted from a
// terminal: the same text, with no display at all.
TEST_F(HeadlessForm, ComposeAndSubmitFromTheCommandLine) {
  Outcome composed = RunQuorvane("--compose " + Quote(form) + " " + Quote(data), err);
  EXPECT_EQ(composed.exitCode, 0) << folder.Read("stderr.txt");
  EXPECT_EQ(composed.out.rfind("DESK MOVE - ", 0), 0u) << composed.out;
  EXPECT_NE(composed.out.find("\n \n[ CONTACT ]\nName: Ada\n"), std::string::npos) << composed.out;

  Outcome missing = RunQuorvane("--compose " + Quote(form) + " " + Quote(folder.File("none.qvd")), err);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(folder.Read("stderr.txt").find("No such file or directory"), std::string::npos);

  Outcome usage = RunQuorvane("--submit " + Quote(form), err);
  EXPECT_EQ(usage.exitCode, 2);
}

// The commands without a window map no Qt library at all, and those that build no
// message none of the mail libraries: the loader's own list of what it
// initialises names none, and does name the C library it always loads.
TEST_F(HeadlessForm, CommandsWithoutAWindowLoadNoQtOrMailLibrary) {
  folder.Write("entries.qvd", "[Page 2]\r\nPage2.33=Ada\r\n");
  const std::string loader = folder.File("loader.txt");
  for (const std::string& arguments :
       {"--compose " + Quote(form) + " " + Quote(data), "--compose --json " + Quote(form) + " " + Quote(data),
        "--check " + Quote(form), "--submit " + Quote(form) + " " + Quote(folder.File("none.qvd")),
        std::string("--version")}) {
    RunQuorvane(arguments, loader, std::string(QUORVANE_BINARY_DIR) + "/quorvane", "LD_DEBUG=libs");
    const std::string loaded = folder.Read("loader.txt");
    EXPECT_NE(loaded.find("calling init: "), std::string::npos) << arguments << "\n" << loaded;
    EXPECT_NE(loaded.find("libc.so"), std::string::npos) << arguments;
    for (const char* library :
         {"libQt6", "libgmime", "libglib-2.0", "libgobject-2.0", "libgio-2.0", "libquorvane_mail"})
      EXPECT_EQ(loaded.find(library), std::string::npos) << arguments << ": " << library << "\n" << loaded;
  }
}

// A submit opens the mail module beside the program, which brings GMime; a copy
// of the program without it says why the form did not go, and keeps the form.
TEST_F(HeadlessForm, SubmitThroughTheMailModule) {
  const std::string copy = folder.File("copy");
  std::filesystem::create_directory(copy);
  for (const char* file : {"quorvane", "libquorvane_mail.so"})
    std::filesystem::copy_file(std::string(QUORVANE_BINARY_DIR) + "/" + file, copy + "/" + file);
  std::filesystem::copy_file(std::string(QUORVANE_SOURCE_DIR) + "/examples/QUORVANE.INI",
                             copy + "/QUORVANE.INI");
  auto kept = [&] {
    std::vector<std::string> texts;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(copy + "/Outbox", ec))
      if (entry.path().extension() == ".eml")
        texts.push_back(folder.Read("copy/Outbox/" + entry.path().filename().string()));
    return texts;
  };

  Outcome sent =
      RunQuorvane("--submit " + Quote(form) + " " + Quote(data), err, copy + "/quorvane", "LD_DEBUG=libs");
  const std::string loaded = folder.Read("stderr.txt");
  EXPECT_EQ(sent.exitCode, 0) << loaded;
  EXPECT_NE(loaded.find("calling init: " + copy + "/libquorvane_mail.so"), std::string::npos) << loaded;
  EXPECT_NE(loaded.find("libgmime"), std::string::npos) << loaded;
  std::vector<std::string> messages = kept();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\r\nSubject: Desk Move - "), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("\r\nName: Ada\r\n"), std::string::npos) << messages[0];

  std::filesystem::remove(copy + "/libquorvane_mail.so");
  Outcome failed = RunQuorvane("--submit " + Quote(form) + " " + Quote(data), err, copy + "/quorvane");
  EXPECT_EQ(failed.exitCode, 1);
  const std::string said = folder.Read("stderr.txt");
  EXPECT_NE(said.find("failed due to an error loading the mail module: " + copy +
                      "/libquorvane_mail.so: cannot open shared object file"),
            std::string::npos)
      << said;
  EXPECT_EQ(kept().size(), 1u);
  EXPECT_EQ(folder.Read("entries.qvd"), kEntries);
}

// Printing from a terminal opens the printing module beside the program; a copy
// of the program without it says why it cannot print, and prints nothing.
TEST_F(HeadlessForm, PrintFromTheCommandLineThroughThePrintingModule) {
  const std::string pdf = folder.File("form.pdf");
  Outcome printed = RunQuorvane("--print " + Quote(pdf) + " " + Quote(form) + " " + Quote(data), err);
  EXPECT_EQ(printed.exitCode, 0) << folder.Read("stderr.txt");
  FILE* text = ::popen(("pdftotext -enc UTF-8 " + Quote(pdf) + " -").c_str(), "r");
  ASSERT_NE(text, nullptr);
  std::string pdfText;
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), text)) > 0;) pdfText.append(buffer.data(), n);
  ::pclose(text);
  EXPECT_NE(pdfText.find("DESK MOVE"), std::string::npos) << pdfText;
  EXPECT_NE(pdfText.find("Name: Ada"), std::string::npos) << pdfText;

  const std::string alone = folder.File("alone");
  std::filesystem::create_directory(alone);
  for (const char* file : {"quorvane", "libquorvane_window.so"})
    std::filesystem::copy_file(std::string(QUORVANE_BINARY_DIR) + "/" + file, alone + "/" + file);
  const std::string lost = folder.File("lost.pdf");
  Outcome failed =
      RunQuorvane("--print " + Quote(lost) + " " + Quote(form) + " " + Quote(data), err, alone + "/quorvane");
  EXPECT_EQ(failed.exitCode, 1);
  const std::string said = folder.Read("stderr.txt");
  EXPECT_NE(said.find("Printing has failed due to an error loading the printing module: " + alone +
                      "/libquorvane_print.so: cannot open shared object file"),
            std::string::npos)
      << said;
  EXPECT_FALSE(std::filesystem::exists(lost));
}

}  // namespace
}  // namespace qv::test
