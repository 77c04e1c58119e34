// The program started as a double-click or a terminal starts it: the built
// executable as a process of its own, on the offscreen platform, and how it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "model/CommandLine.h"
#include "support/TestProgram.h"

extern char** environ;

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A running copy of the program, its output in files of the test's folder.
class Started {
 public:
  Started(const std::string& program, const std::vector<std::string>& arguments, const TempFolder& folder)
      : out_(folder.File("stdout.txt")), err_(folder.File("stderr.txt")) {
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // No display: the offscreen platform, and a home of the test's own.
    const std::string runtime = folder.File("run");
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    // The messages the tests look for are the program's English ones, whatever the
    // language of whoever runs the tests.
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "HOME=" + folder.path(),
                                    "XDG_RUNTIME_DIR=" + runtime, "LANG=C.UTF-8"};
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      if (entry.rfind("QT_QPA_PLATFORM=", 0) && entry.rfind("HOME=", 0) &&
          entry.rfind("XDG_RUNTIME_DIR=", 0) && entry.rfind("DISPLAY=", 0) &&
          entry.rfind("WAYLAND_DISPLAY=", 0) && entry.rfind("LANG=", 0) && entry.rfind("LANGUAGE=", 0) &&
          entry.rfind("LC_ALL=", 0) && entry.rfind("LC_MESSAGES=", 0))
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Started() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Reap(0);
    }
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  bool running() const { return pid_ > 0; }
  // The exit status once the program has ended within `limit`; -1 while it still runs.
  int WaitForEnd(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
      if (Reap(WNOHANG)) return status_;
      if (std::chrono::steady_clock::now() > until) return -1;
      std::this_thread::sleep_for(50ms);
    }
    return status_;
  }
  std::string Out() const { return Read(out_); }
  std::string Err() const { return Read(err_); }

 private:
  bool Reap(int options) {
    int status = 0;
    if (::waitpid(pid_, &status, options) != pid_) return false;
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  }
  static std::string Read(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
      std::fclose(f);
    }
    return text;
  }
  pid_t pid_ = -1;
  int status_ = -1;
  std::string out_, err_;
};

const std::string kBuiltProgram = std::string(QUORVANE_BINARY_DIR) + "/quorvane";

// A program folder of its own: a copy of the built program beside the bundled
// settings file, so that it runs portable there and touches nothing of the build's.
class ProgramStart : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string program;

  void SetUp() override {
    program = folder.File("quorvane");
    // The program and the window module it opens from its own folder.
    for (const char* file : {"quorvane", "libquorvane_window.so"}) {
      const std::string built = std::string(QUORVANE_BINARY_DIR) + "/" + file;
      std::error_code ec;
      fs::create_hard_link(built, folder.File(file), ec);
      if (ec) fs::copy_file(built, folder.File(file), ec);
      ASSERT_FALSE(ec) << file << ": " << ec.message();
    }
    fs::copy_file(std::string(QUORVANE_SOURCE_DIR) + "/examples/QUORVANE.INI", folder.File("QUORVANE.INI"));
  }
};

TEST_F(ProgramStart, AFormWithoutPicturesOpensFromTheCommandLine) {
  const std::string form = folder.Write("forms/nopictures.qvm",
                                        "[Script]\r\nFormTitle=No Pictures\r\nTotalPages=2\r\nAlias=Desk\r\n"
                                        "I1=Welcome.\r\nI2=Who are you?\r\nF2FIELD=EDITS, Contact\r\n"
                                        "F2SWITCH=1\r\nF2LABELS=*Name\r\n");
  Started run(program, {form}, folder);
  ASSERT_TRUE(run.running());
  // The fresh form that ends start-up makes the scratch store: the form is up.
  const auto until = std::chrono::steady_clock::now() + 30s;
  while (!fs::exists(folder.File("SCRATCH1.TXT")) && std::chrono::steady_clock::now() < until &&
         run.WaitForEnd(0ms) == -1)
    std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(fs::exists(folder.File("SCRATCH1.TXT"))) << run.Err();
  // ...and stays up: no message ends it.
  EXPECT_EQ(run.WaitForEnd(1500ms), -1) << run.Err();
  EXPECT_EQ(run.Err().find("quorvane:"), std::string::npos) << run.Err();
}

TEST_F(ProgramStart, AFormThatIsNotThereIsNamedAndTheProgramEndsWithOne) {
  Started run(program, {folder.File("Reqest.qvm")}, folder);
  ASSERT_TRUE(run.running());
  EXPECT_EQ(run.WaitForEnd(30s), kFailureExitCode) << run.Err();
  // Qt may add lines of its own; the program's is whole.
  EXPECT_NE(
      run.Err().find("quorvane: Cannot open " + folder.File("Reqest.qvm") + ": No such file or directory.\n"),
      std::string::npos)
      << run.Err();
  EXPECT_FALSE(fs::exists(folder.File("SCRATCH1.TXT")));
}

TEST_F(ProgramStart, TheDefaultFormWithoutItsPictureEndsWithOne) {
  folder.Write("QUORVANE.INI", "[Script]\r\nFormTitle=T\r\nTitleBitmap=t.png\r\nTotalPages=2\r\nAlias=a\r\n");
  Started run(program, {}, folder);
  EXPECT_EQ(run.WaitForEnd(30s), kFailureExitCode) << run.Err();
  EXPECT_NE(
      run.Err().find("quorvane: Sorry, but this application's script is missing the PageBitmap parameter."),
      std::string::npos)
      << run.Err();
}

struct UsageCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  const char* stdoutStart;  // what standard output begins with
  const char* stderrHolds;  // a part of standard error
};
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class ProgramUsage : public ::testing::TestWithParam<UsageCase> {};

// Answered before any window system is needed.
TEST_P(ProgramUsage, AnswersAndEndsWithItsStatus) {
  TempFolder folder;
  Started run(kBuiltProgram, GetParam().arguments, folder);
  ASSERT_TRUE(run.running());
  EXPECT_EQ(run.WaitForEnd(30s), GetParam().exitCode) << run.Err();
  EXPECT_EQ(run.Out().rfind(GetParam().stdoutStart, 0), 0u) << run.Out();
  EXPECT_NE(run.Err().find(GetParam().stderrHolds), std::string::npos) << run.Err();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramUsage,
    ::testing::Values(
        UsageCase{"ShortHelp", {"-h"}, 0, "Usage: ", ""}, UsageCase{"Help", {"--help"}, 0, "Usage: ", ""},
        UsageCase{"UnknownOption", {"--frobnicate"}, kUsageExitCode, "", "unknown option '--frobnicate'"},
        UsageCase{"CheckWithoutAFile", {"--check"}, kUsageExitCode, "", "--check"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
