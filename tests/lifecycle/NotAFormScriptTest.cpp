// A form script or data file that is no text file (a device, a FIFO, a folder)
// or is too large gives its message at once, and nothing is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "events/Events.h"
#include "exchange/Exchange.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "platform/FileOps.h"
#include "support/Commands.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

struct BadFileCase {
  const char* name;
  std::string (*make)(const TempFolder&);
  const char* problem;  // the end of the message after the path
  const char* error;    // the read's description, in the Open Form and Import messages
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

std::string DevZero(const TempFolder&) { return "/dev/zero"; }
std::string Fifo(const TempFolder& f) {
  std::string p = f.File("fifo.qvm");
  ::mkfifo(p.c_str(), 0644);
  return p;
}
std::string Folder(const TempFolder& f) {
  std::filesystem::create_directories(f.File("folder.qvm"));
  return f.File("folder.qvm");
}
std::string TooLarge(const TempFolder& f) {
  std::string p = f.File("huge.qvm");
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd >= 0) {
    if (::ftruncate(fd, static_cast<off_t>(kTextFileLimit) + 1) != 0) {
    }  // sparse: no disk used
    ::close(fd);
  }
  return p;
}

class BadFormFileTest : public testing::TestWithParam<BadFileCase> {
 protected:
  void SetUp() override {
    WriteServiceForm(t);
    path = GetParam().make(t.folder);
    ::alarm(30);  // a read that blocks ends the test program instead of hanging it
  }
  void TearDown() override { ::alarm(0); }
  std::string Expected(const char* what) const {
    return "Sorry, but " + path + GetParam().problem + what + ".";
  }
  TestProgram t;
  std::string path;
};

TEST_P(BadFormFileTest, AsTheCommandLineFormStartUpSaysWhatIsWrong) {
  t.program.commandLine = path;
  StartUp(t.program);
  EXPECT_TRUE(t.program.ended);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{Expected("a form script")});
}

TEST_P(BadFormFileTest, OpenFormRefusesItAndKeepsTheFormShown) {
  StartUp(t.program);
  ASSERT_FALSE(t.program.ended);
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=Desk lamp\r\n");
  t.ui.fileAnswers.push_back(path);
  OnMainClick(t.program, MainControl::OpenFormMenu);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Sorry, but the form " + path +
                                                    " cannot be opened due to " + GetParam().error + "."});
  EXPECT_EQ(t.program.scriptFile, "");
  EXPECT_EQ(t.program.mainWindow.caption, "Service Request");
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "[Page 2]\r\nPage2.33=Desk lamp\r\n");
}

TEST_P(BadFormFileTest, ImportRefusesItBeforeTheFreshForm) {
  StartUp(t.program);
  ASSERT_FALSE(t.program.ended);
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=Desk lamp\r\n");
  t.ui.fileAnswers.push_back(path);
  ImportData(t.program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Sorry, but the data file " + path +
                                                    " cannot be read due to " + GetParam().error + "."});
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "[Page 2]\r\nPage2.33=Desk lamp\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFormFileTest,
                         testing::Values(BadFileCase{"dev_zero", DevZero, " is not ", "Not a regular file"},
                                         BadFileCase{"fifo", Fifo, " is not ", "Not a regular file"},
                                         BadFileCase{"directory", Folder, " is not ", "Is a directory"},
                                         BadFileCase{"too_large", TooLarge, " is too large to be ",
                                                     "File too large"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
