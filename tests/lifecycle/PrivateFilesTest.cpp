// What a user types stays theirs on a shared machine: after the program's own
// flows (pages filled, a form kept in the Outbox, a start after a crash) every
// file it keeps is readable by that user alone, and in a program folder everyone
// can write, a link another user planted under a working file's name is never
// written through.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <string>
#include <vector>

#include "events/Events.h"
#include "lifecycle/Lifecycle.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "store/Session.h"
#include "support/AsUser.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::string LeaveRequestForm() {
  FormScript form;
  form.Section().Title("Leave Request").Pictures("page.png", "title.png").Pages(3).Alias("hr@example.com");
  form.Page(1).Instruction("Welcome.");
  form.Page(2).Instruction("Who are you?").Field("EDITS, Contact").Switch("1,2").Labels("*Name,Phone");
  form.Page(3).Instruction("Why?").Field("SCROLL, Reason").Switch("1");
  return form;
}
const std::string kForm = LeaveRequestForm();

// The files the test itself puts in the program folder; everything else is the program's.
const std::vector<std::string> kTestsOwn{"QUORVANE.INI", "page.png", "title.png"};

// A program on a folder, as one run of Quorvane.
struct Copy : ProgramRun {
  using ProgramRun::ProgramRun;
  void Click(MainControl control) { OnMainClick(program, control); }
  // A name on page 2, a reason on page 3, and on.
  void FillAndGoOn(const std::string& name) {
    Click(MainControl::NextButton);
    C(MainControl::Edit1).text = name;
    Click(MainControl::NextButton);
    C(MainControl::Notes).text = "Family matters";
  }
};

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// ---- every file of the program's is private after its real flows ----

// The folder after: a form submitted into the Outbox, another filled and left
// behind by a crash, and the start after it, all under umask 022.
class AfterTheFlows : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    folder_->Write("QUORVANE.INI", kForm);
    folder_->Write("page.png", "page picture");
    folder_->Write("title.png", "title picture");
    const mode_t oldMask = ::umask(022);
    {
      Copy submitted(folder_->path());
      StartUp(submitted.program);
      submitted.FillAndGoOn("Ada Lovelace");
      submitted.Click(MainControl::NextButton);  // the last page's Next submits
      messages_ = submitted.ui.messages;
    }
    {
      Copy crashed(folder_->path());  // ends without Exit, as a killed copy does
      StartUp(crashed.program);
      crashed.FillAndGoOn("Grace Hopper");
    }
    {
      Copy next(folder_->path());
      StartUp(next.program);  // No to restoring: the copy stays for Recover Entries
      questions_ = next.ui.questions;
    }
    ::umask(oldMask);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // Every path under the folder, relative, the test's own files left out.
  static std::vector<std::string> ProgramsPaths() {
    std::vector<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(folder_->path())) {
      const std::string relative = fs::relative(e.path(), folder_->path()).string();
      if (std::find(kTestsOwn.begin(), kTestsOwn.end(), relative) == kTestsOwn.end())
        paths.push_back(relative);
    }
    return paths;
  }
  static TempFolder* folder_;
  static std::vector<std::string> messages_, questions_;
};
TempFolder* AfterTheFlows::folder_ = nullptr;
std::vector<std::string> AfterTheFlows::messages_, AfterTheFlows::questions_;

struct KeptFile {
  const char* name;
  const char* pattern;  // relative to the program folder
  mode_t mode;
};
void PrintTo(const KeptFile& c, std::ostream* os) { *os << c.name; }

class EachKeptFile : public AfterTheFlows, public testing::WithParamInterface<KeptFile> {};

TEST_P(EachKeptFile, IsThereAndPrivate) {
  ASSERT_EQ(questions_.size(), 1u) << "the start after the crash offered the entries back";
  const KeptFile& c = GetParam();
  int found = 0;
  for (const std::string& path : ProgramsPaths()) {
    if (::fnmatch(c.pattern, path.c_str(), FNM_PATHNAME) != 0) continue;
    ++found;
    EXPECT_EQ(ModeOf(folder_->File(path)), c.mode) << path;
  }
  EXPECT_GT(found, 0) << "nothing matches " << c.pattern
                      << "; messages: " << (messages_.empty() ? "" : messages_.front());
}

INSTANTIATE_TEST_SUITE_P(Cases, EachKeptFile,
                         testing::Values(KeptFile{"store", "SCRATCH1*.TXT", 0600},
                                         KeptFile{"session", "SCRATCH1*.SES", 0600},
                                         KeptFile{"lock", "SCRATCH1*.LCK", 0600},
                                         KeptFile{"form_text", "SCRATCH2*.TXT", 0600},
                                         KeptFile{"recovery_copy", "RECOVER-*.QVD", 0600},
                                         KeptFile{"recovery_session", "RECOVER-*.SES", 0600},
                                         KeptFile{"outbox_message", "Outbox/*.eml", 0600},
                                         KeptFile{"outbox_folder", "Outbox", 0700}),
                         [](const auto& info) { return std::string(info.param.name); });

// Whatever else the flows leave: no file or folder of the program's that another
// user could read.
TEST_F(AfterTheFlows, NothingElseIsReadableByOthers) {
  for (const std::string& path : ProgramsPaths()) EXPECT_EQ(ModeOf(folder_->File(path)) & 077, 0u) << path;
}

// A store an older version left readable by everyone, with entries a crash left
// unsent: moved aside at the start, it becomes a private recovery copy.
TEST(PrivateFiles, AStoreLeftWideByAnOlderVersionIsNarrowedWhenMovedAside) {
  TempFolder folder;
  folder.Write("QUORVANE.INI", kForm);
  folder.Write("page.png", "page picture");
  folder.Write("title.png", "title picture");
  folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=Ada Lovelace\r\n");
  folder.Write("SCRATCH1.SES", "[Session]\r\nUnsent=1\r\nTitle=Leave Request\r\nPage=2\r\n");
  ::chmod(folder.File("SCRATCH1.TXT").c_str(), 0644);
  Copy run(folder.path());
  StartUp(run.program);
  const std::vector<RecoveryCopy> copies = ListRecoveryCopies(folder.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ModeOf(copies[0].dataPath), 0600u);
  EXPECT_EQ(ModeOf(copies[0].infoPath), 0600u);
}

// ---- a program folder everyone can write, and another user in it ----

// The other user's file, which must never change nor be read as the user's entries.
constexpr const char* kTheirs = "[Page 2]\r\nPage2.33=the other user's own notes\r\n";

class SharedProgramFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
    ::chmod(folder.path().c_str(), 0777);
    folder.Write("QUORVANE.INI", kForm);
    folder.Write("page.png", "page picture");
    folder.Write("title.png", "title picture");
  }
  // As the other user: their file and folder, and a link at `name` to `target`.
  void Plant(const std::string& name, const std::string& target) {
    ASSERT_TRUE(AsUserWithoutRights([&] {
      std::error_code ec;
      fs::create_directories(folder.File("theirs/inbox"), ec);
      const int fd = ::open(folder.File("theirs/notes.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) return false;
      const bool wrote =
          ::write(fd, kTheirs, std::strlen(kTheirs)) == static_cast<ssize_t>(std::strlen(kTheirs));
      ::close(fd);
      ::chmod(folder.File("theirs/inbox").c_str(), 0777);
      ::unlink(folder.File(name).c_str());  // a file of the user's there: the folder lets anyone
      return wrote && ::symlink(target.c_str(), folder.File(name).c_str()) == 0;
    }));
  }
  void ExpectTheirsUntouched() {
    EXPECT_EQ(folder.Read("theirs/notes.txt"), kTheirs);
    EXPECT_TRUE(fs::is_empty(folder.File("theirs/inbox")));
  }
  static bool Says(const std::vector<std::string>& messages, const std::string& text) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
  }
  TempFolder folder;
};

// A link as the form text: the form is not put where the other user reads it,
// but in a file of the user's own, and goes out all the same.
TEST_F(SharedProgramFolder, AFormTextLinkIsNotWrittenThrough) {
  Plant("SCRATCH2.TXT", folder.File("theirs/notes.txt"));
  Copy run(folder.path());
  StartUp(run.program);
  run.FillAndGoOn("Ada Lovelace");
  run.Click(MainControl::NextButton);
  ExpectTheirsUntouched();
  EXPECT_FALSE(fs::is_symlink(folder.File("SCRATCH2.TXT")));
  EXPECT_EQ(ModeOf(folder.File("SCRATCH2.TXT")), 0600u);
  EXPECT_NE(folder.Read("SCRATCH2.TXT").find("Ada Lovelace"), std::string::npos);
  EXPECT_EQ(fs::exists(folder.File("Outbox"))
                ? std::distance(fs::directory_iterator(folder.File("Outbox")), fs::directory_iterator())
                : 0,
            1);
}

// Links as the store and the session, planted while the program runs: neither
// is written through, the store's is named when the entries cannot be stored,
// and the page stays with the entries on it.
TEST_F(SharedProgramFolder, StoreAndSessionLinksAreNotWrittenThroughAndTheMessageNamesThem) {
  Copy run(folder.path());
  StartUp(run.program);
  run.Click(MainControl::NextButton);
  Plant("SCRATCH1.TXT", folder.File("theirs/notes.txt"));
  Plant("SCRATCH1.SES", folder.File("theirs/session.txt"));
  run.C(MainControl::Edit1).text = "Ada Lovelace";
  run.Click(MainControl::NextButton);
  ExpectTheirsUntouched();
  EXPECT_FALSE(fs::exists(folder.File("theirs/session.txt")));
  EXPECT_EQ(run.ui.messages, std::vector<std::string>{"Sorry, but your entries could not be stored due to " +
                                                      LinkRefusalText(folder.File("SCRATCH1.TXT")) + "."});
  EXPECT_EQ(run.program.currentPage, 2);
  EXPECT_EQ(run.C(MainControl::Edit1).text, "Ada Lovelace");
}

// A store link planted while the program runs is not read either: the page shows
// no entry of the other user's file, and an export does not copy it.
TEST_F(SharedProgramFolder, AStoreLinkIsNotReadAsTheUsersEntries) {
  Copy run(folder.path());
  StartUp(run.program);
  Plant("SCRATCH1.TXT", folder.File("theirs/notes.txt"));
  run.Click(MainControl::NextButton);
  EXPECT_EQ(run.program.currentPage, 2);
  EXPECT_EQ(run.C(MainControl::Edit1).text, "");
  EXPECT_EQ(ReadScratch(run.program, "Page 2", "Page2.33"), "");
  EXPECT_EQ(ScratchText(run.program), "");
  run.ui.fileAnswers.push_back(folder.File("exported.QVD"));
  run.Click(MainControl::ExportDataMenu);
  EXPECT_EQ(folder.Read("exported.QVD").find("other user"), std::string::npos);
  ExpectTheirsUntouched();
}

// The Outbox a link to the other user's folder: the form is not put there, and
// the user is told why.
TEST_F(SharedProgramFolder, AnOutboxLinkIsNotWrittenThroughAndTheMessageNamesIt) {
  Plant("Outbox", folder.File("theirs/inbox"));
  Copy run(folder.path());
  StartUp(run.program);
  run.FillAndGoOn("Ada Lovelace");
  run.Click(MainControl::NextButton);
  ExpectTheirsUntouched();
  // Told in the transfer's message, the path as it is.
  EXPECT_TRUE(Says(run.ui.messages, LinkRefusalText(folder.File("Outbox"))))
      << (run.ui.messages.empty() ? "no message" : run.ui.messages.back());
}

// A recovery copy whose data file is a link is no copy: the start after it offers
// nothing, and what the link leads to never becomes the user's entries.
TEST_F(SharedProgramFolder, ARecoveryCopyThatIsALinkIsNotOffered) {
  Plant("RECOVER-1700000000000-1.QVD", folder.File("theirs/notes.txt"));
  ASSERT_TRUE(AsUserWithoutRights([&] {
    return WriteFileAtomic(folder.File("RECOVER-1700000000000-1.SES"),
                           "[Session]\r\nUnsent=1\r\nTitle=Leave Request\r\nPage=2\r\n")
        .ok;
  }));
  Copy run(folder.path());
  run.ui.yesNoAnswers = {true};
  StartUp(run.program);
  EXPECT_TRUE(run.ui.questions.empty()) << run.ui.questions.front();
  EXPECT_TRUE(ListRecoveryCopies(folder.path()).empty());
  EXPECT_EQ(run.program.currentPage, 1);
  ExpectTheirsUntouched();
}

}  // namespace
}  // namespace qv::test
