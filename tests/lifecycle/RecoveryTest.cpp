// Nothing typed is lost: entries of a copy of the program that was killed come
// back at the next start (or later through File > Recover Entries...), a clean
// end leaves nothing to ask, and two copies on one folder keep their own stores.
// The copies that are killed are real child processes (SIGKILL).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include <sys/mount.h>

#include <cstdio>
#include <fstream>

#include "events/Events.h"
#include "lifecycle/ChildProcess.h"
#include "lifecycle/Lifecycle.h"
#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "store/Scratch.h"
#include "store/Session.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

std::string DeskMoveForm() {
  FormScript form;
  form.Section().Title("Desk Move").Pictures("page.png", "title.png").Pages(5).Alias("Facilities");
  form.Page(1).Instruction("Welcome.");
  form.Page(2).Instruction("Who are you?").Field("EDITS, Contact").Switch("1,4").Labels("*Name,Phone");
  form.Page(3).Instruction("Where to?").Field("RADIOS, Building").Switch("1,2,3").Labels("North,South,East");
  form.SmartRadio("RECORD");
  form.Page(4).Instruction("Anything else?").Field("SCROLL, Notes").Switch("1").Skip("3");
  form.Page(5).Instruction("What comes along?").Field("CHECKS, Items").Switch("1,2").Labels("Monitor,Plant");
  return form;
}
const std::string kDeskMove = DeskMoveForm();

constexpr const char* kNotes = "Handle with care.\r\n\r\n  The lamp is fragile;\r\nkeep it upright.";
constexpr const char* kSavedAt = "12/16/26 7:00:00 PM";
const std::string kAskedAtStart =
    "Quorvane was not closed properly last time.  Restore the entries of Desk Move from " +
    std::string(kSavedAt) + "?";

// A program on a folder, as one run of Quorvane.
struct RunningCopy : ProgramRun {
  explicit RunningCopy(const std::string& folder) : ProgramRun(folder) { clock.text = kSavedAt; }
  void Click(MainControl control) { OnMainClick(program, control); }
  // Name on page 2, the second building on page 3, a note on page 4: on page 4.
  void FillToPageFour() {
    StartUp(program);
    Click(MainControl::NextButton);
    C(MainControl::Edit1).text = "Ada Lovelace";
    Click(MainControl::NextButton);
    C(MainControl::Option2).value = -1;
    Click(MainControl::NextButton);
    C(MainControl::Notes).text = "Handle with care";
  }
};

// ---- the child's part: runs before any test when this program is a child ----

[[noreturn]] void Ready() {
  std::cout << "ready" << std::endl;
  for (;;) ::pause();
}

int RunChild(const std::string& role, const std::string& folder) {
  RunningCopy run(folder);
  if (role == "fill") {
    run.FillToPageFour();
    Ready();
  }
  if (role == "exit") {
    run.FillToPageFour();
    run.ui.yesNoAnswers = {true};
    run.Click(MainControl::ExitButton);
    return run.ui.ended ? 0 : 1;
  }
  if (role == "export-then-exit") {
    run.FillToPageFour();
    run.ui.fileAnswers = {folder + "/kept.QVD"};
    run.Click(MainControl::ExportDataMenu);
    run.Click(MainControl::ExitButton);
    return run.ui.questions.empty() && run.ui.ended ? 0 : 1;
  }
  // The page on the screen is never left: only its savepoint holds what it shows.
  auto savepointThenReady = [&] {
    OnSavepointDue(run.program);
    FinishSavepointWrites(run.program);
    Ready();
  };
  if (role == "name-on-screen") {
    StartUp(run.program);
    run.Click(MainControl::NextButton);
    run.C(MainControl::Edit1).text = "Ada Lovelace";
    savepointThenReady();
  }
  if (role == "option-on-screen") {
    StartUp(run.program);
    run.Click(MainControl::NextButton);
    run.C(MainControl::Edit1).text = "Ada Lovelace";
    run.Click(MainControl::NextButton);
    run.program.mainWindow.ChooseOption(Index(MainControl::Option3));
    savepointThenReady();
  }
  if (role == "notes-on-screen") {
    run.FillToPageFour();
    run.C(MainControl::Notes).text = kNotes;
    savepointThenReady();
  }
  if (role == "claims") {
    // Starts over and over on a store left with entries, so that a kill lands
    // inside setting them aside.
    for (long i = 0;; ++i) {
      RunningCopy again(folder);
      StartUp(again.program);  // No: the entries stay a recovery copy
      again.Click(MainControl::NextButton);
      again.C(MainControl::Edit1).text = "Ada Lovelace";
      again.Click(MainControl::NextButton);
      if (i == 0) std::cout << "ready" << std::endl;
    }
  }
  if (role == "saves") {
    // Stores page 2 over and over with long values, so a kill lands inside a save.
    StartUp(run.program);
    run.Click(MainControl::NextButton);
    for (long i = 0;; ++i) {
      run.C(MainControl::Edit1).text = "v" + std::to_string(i) + std::string(3000, 'x');
      run.C(MainControl::Edit4).text = std::string(3000, 'y') + "end";
      SavePage(run.program);
      if (i == 0) std::cout << "ready" << std::endl;
    }
  }
  return 2;
}

[[maybe_unused]] const bool kRunAsChild = [] {
  const char* role = std::getenv("QV_CHILD_ROLE");
  const char* folder = std::getenv("QV_CHILD_FOLDER");
  if (role && folder) std::_Exit(RunChild(role, folder));
  return false;
}();

// ---- the tests ----

// Starts a child in `role` on `folder` and kills it a random while after it is
// ready, under `withinMicroseconds`: the kill falls anywhere in its work, or after.
void KillAtRandom(const std::string& role, const std::string& folder, std::mt19937& random,
                  unsigned withinMicroseconds) {
  ChildProcess child(role, folder);
  ASSERT_TRUE(child.WaitReady()) << child.output();
  std::this_thread::sleep_for(std::chrono::microseconds(random() % withinMicroseconds));
  child.Kill();
  child.Wait();
}

class Recovery : public testing::Test {
 protected:
  void SetUp() override {
    folder.Write("QUORVANE.INI", kDeskMove);
    folder.Write("page.png", "page picture");
    folder.Write("title.png", "title picture");
  }
  // Starts a child in `role` on the folder and kills it once it is ready.
  void KillOnceReady(const std::string& role) {
    ChildProcess child(role, folder.path());
    ASSERT_TRUE(child.WaitReady()) << child.output();
    child.Kill();
    ASSERT_EQ(child.Wait(), -SIGKILL);
  }
  // Starts a child that fills the form to page 4 and kills it there.
  void KillAfterFilling() { KillOnceReady("fill"); }
  static void ExpectRestored(RunningCopy& run) {
    EXPECT_EQ(run.program.currentPage, 4);
    EXPECT_EQ(run.program.recordedChoice, 2);
    EXPECT_EQ(run.C(MainControl::Instruction).caption, "Anything else?");
    EXPECT_TRUE(run.C(MainControl::NotesGroup).visible);
    EXPECT_TRUE(run.C(MainControl::BackButton).enabled);
    EXPECT_EQ(ReadScratch(run.program, "Page 2", "Page2.33"), "Ada Lovelace");
    EXPECT_EQ(ReadScratch(run.program, "Page 3", "Page3.23"), "True");
    run.Click(MainControl::BackButton);
    EXPECT_EQ(run.program.currentPage, 3);
    EXPECT_EQ(run.C(MainControl::Option2).value, -1);
    run.Click(MainControl::BackButton);
    EXPECT_EQ(run.C(MainControl::Edit1).text, "Ada Lovelace");
  }
  TempFolder folder;
};

TEST_F(Recovery, AKilledCopysEntriesComeBackAtTheNextStart) {
  KillAfterFilling();
  RunningCopy run(folder.path());
  run.ui.yesNoAnswers = {true};
  StartUp(run.program);
  EXPECT_EQ(run.ui.questions, std::vector<std::string>{kAskedAtStart});
  EXPECT_EQ(run.ui.enterAnswers, std::vector<EnterAnswers>{EnterAnswers::Yes})
      << "Enter on the question gives the entries back";
  EXPECT_TRUE(run.ui.messages.empty());
  ExpectRestored(run);
  // Restored entries are unsent again: leaving asks first, and Enter there keeps them.
  run.Click(MainControl::FreshFormMenu);
  EXPECT_EQ(run.ui.questions.back(), "Discard the entries of this form?");
  EXPECT_EQ(run.ui.enterAnswers.back(), EnterAnswers::No);
}

TEST_F(Recovery, NoKeepsTheEntriesForRecoverEntriesLater) {
  KillAfterFilling();
  {
    RunningCopy run(folder.path());
    StartUp(run.program);  // No
    EXPECT_EQ(run.ui.questions, std::vector<std::string>{kAskedAtStart});
    EXPECT_EQ(run.program.currentPage, 1);
    EXPECT_EQ(ReadScratch(run.program, "Page 2", "Page2.33"), "");
    run.Click(MainControl::ExitMenu);
    ASSERT_TRUE(run.ui.ended);
  }
  RunningCopy run(folder.path());
  StartUp(run.program);
  EXPECT_TRUE(run.ui.questions.empty()) << "asked once, at the start after the crash";
  run.ui.yesNoAnswers = {true};
  run.Click(MainControl::RecoverMenu);
  EXPECT_EQ(run.ui.questions,
            std::vector<std::string>{"Restore the entries of Desk Move from " + std::string(kSavedAt) + "?"});
  ExpectRestored(run);

  // The copy was given back: there is nothing left to recover.
  run.ui.messages.clear();
  run.Click(MainControl::RecoverMenu);
  EXPECT_EQ(run.ui.messages, std::vector<std::string>{"There are no entries to recover."});
}

struct CleanEnd {
  const char* role;
};
void PrintTo(const CleanEnd& c, std::ostream* os) { *os << c.role; }

class CleanEndTest : public Recovery, public testing::WithParamInterface<CleanEnd> {};

TEST_P(CleanEndTest, LeavesNothingToAsk) {
  ChildProcess child(GetParam().role, folder.path());
  ASSERT_EQ(child.Wait(), 0) << child.output();
  RunningCopy run(folder.path());
  StartUp(run.program);
  EXPECT_TRUE(run.ui.questions.empty());
  EXPECT_TRUE(ListRecoveryCopies(folder.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, CleanEndTest, testing::Values(CleanEnd{"exit"}, CleanEnd{"export-then-exit"}),
                         [](const testing::TestParamInfo<CleanEnd>& info) {
                           std::string name = info.param.role;
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(Recovery, TwoCopiesOnOneFolderNeverSeeEachOthersValues) {
  ChildProcess first("fill", folder.path());
  ASSERT_TRUE(first.WaitReady()) << first.output();
  const std::string firstStore = folder.Read("SCRATCH1.TXT");
  ASSERT_NE(firstStore.find("Ada Lovelace"), std::string::npos);

  {
    RunningCopy second(folder.path());
    StartUp(second.program);
    EXPECT_TRUE(second.ui.questions.empty()) << "the running copy's entries are its own";
    EXPECT_EQ(second.program.storeSlot, 2);
    second.Click(MainControl::NextButton);
    EXPECT_EQ(second.C(MainControl::Edit1).text, "");
    second.C(MainControl::Edit1).text = "Grace Hopper";
    second.Click(MainControl::NextButton);
    EXPECT_EQ(ReadScratch(second.program, "Page 2", "Page2.33"), "Grace Hopper");
    // Starting the second copy neither emptied nor touched the first one's store.
    EXPECT_EQ(folder.Read("SCRATCH1.TXT"), firstStore);
    second.ui.yesNoAnswers = {true};
    second.Click(MainControl::ExitButton);
  }

  // Once the first copy is killed, its lock is gone with it and its entries come back.
  first.Kill();
  first.Wait();
  RunningCopy third(folder.path());
  third.ui.yesNoAnswers = {true};
  StartUp(third.program);
  EXPECT_EQ(third.program.storeSlot, 1);
  EXPECT_EQ(third.ui.questions, std::vector<std::string>{kAskedAtStart});
  ExpectRestored(third);
}

std::vector<std::string> TemporaryFiles(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".qv-", 0) == 0) found.push_back(name);
  }
  return found;
}

TEST_F(Recovery, KillsDuringSavesLeaveNoTemporaryFileAndNoTornStore) {
  std::mt19937 random(12345);
  int leftBehind = 0;
  for (int kill = 0; kill < 200; ++kill) {
    ASSERT_NO_FATAL_FAILURE(KillAtRandom("saves", folder.path(), random, 3000));
    leftBehind += !TemporaryFiles(folder.path()).empty();

    // The store is one whole save: the last value of the page is there to its end.
    const std::string store = folder.Read("SCRATCH1.TXT");
    ASSERT_NE(store.find(std::string(3000, 'y') + "end\r\n"), std::string::npos)
        << "kill " << kill << " left a torn store of " << store.size() << " bytes";

    RunningCopy next(folder.path());
    StartUp(next.program);  // answers No: the entries become a recovery copy
    ASSERT_EQ(TemporaryFiles(folder.path()), std::vector<std::string>{}) << "after kill " << kill;
    ASSERT_LE(ListRecoveryCopies(folder.path()).size(), kRecoveryCopiesKept);
    next.Click(MainControl::ExitMenu);
  }
  // The kills did land inside saves, or the test would prove nothing.
  EXPECT_GT(leftBehind, 0);
}

TEST_F(Recovery, AnAttachedFileCutShortByACrashIsClearedAtTheNextStart) {
  std::filesystem::create_directory(folder.File("Attachments"));
  folder.Write("Attachments/.qv-cut-short.tmp", "half a file");
  const std::string whole = "Attachments/" + std::string(64, 'a');
  folder.Write(whole, "a whole copy");
  RunningCopy next(folder.path());
  StartUp(next.program);
  EXPECT_EQ(TemporaryFiles(folder.File("Attachments")), std::vector<std::string>{});
  EXPECT_EQ(folder.Read(whole), "a whole copy");
  next.Click(MainControl::ExitMenu);
}

// ---- the page on the screen ----

struct OnScreen {
  const char* role;
  int page;
  MainControl field;
  std::string text;  // what the field shows, for a text field
  int value;         // what it holds, for an option
  int pageAfterNext;
};
void PrintTo(const OnScreen& c, std::ostream* os) { *os << c.role; }

class PageOnScreen : public Recovery, public testing::WithParamInterface<OnScreen> {};

TEST_P(PageOnScreen, ComesBackFromItsSavepointAfterAKill) {
  const OnScreen& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(KillOnceReady(c.role));
  RunningCopy run(folder.path());
  run.ui.yesNoAnswers = {true};
  StartUp(run.program);
  EXPECT_EQ(run.ui.questions, std::vector<std::string>{kAskedAtStart});
  EXPECT_TRUE(run.ui.messages.empty());
  EXPECT_EQ(run.program.currentPage, c.page);
  EXPECT_EQ(run.C(c.field).text, c.text);
  EXPECT_EQ(run.C(c.field).value, c.value);
  // What came back is the user's again: stored when the page is left.
  EXPECT_TRUE(HasUnsentEntries(run.program));
  run.Click(MainControl::NextButton);
  EXPECT_EQ(run.program.currentPage, c.pageAfterNext);
  EXPECT_TRUE(ListRecoveryCopies(folder.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kills, PageOnScreen,
    testing::Values(
        // Nothing was stored yet: the savepoint alone holds the entries.
        OnScreen{"name-on-screen", 2, MainControl::Edit1, "Ada Lovelace", 0, 3},
        // The option chosen on the recording page: Next walks the path it chose (past page 4).
        OnScreen{"option-on-screen", 3, MainControl::Option3, "", -1, 5},
        OnScreen{"notes-on-screen", 4, MainControl::Notes, kNotes, 0, 5}),
    [](const testing::TestParamInfo<OnScreen>& info) {
      std::string name = info.param.role;
      std::erase(name, '-');
      return name;
    });

TEST_F(Recovery, TheSavepointGoesOnceThePageIsStoredOrTheEntriesAreDiscarded) {
  const std::string savepoint = folder.File("SCRATCH1.SVP");
  RunningCopy run(folder.path());
  StartUp(run.program);
  auto due = [&] {
    OnSavepointDue(run.program);
    FinishSavepointWrites(run.program);
  };
  run.Click(MainControl::NextButton);
  due();
  EXPECT_FALSE(FileExists(savepoint)) << "a page as it was shown needs none";
  run.C(MainControl::Edit1).text = "Ada Lovelace";
  due();
  ASSERT_TRUE(FileExists(savepoint));
  run.Click(MainControl::NextButton);
  FinishSavepointWrites(run.program);
  EXPECT_FALSE(FileExists(savepoint)) << "the page left is in the store";

  run.program.mainWindow.ChooseOption(Index(MainControl::Option1));
  due();
  ASSERT_TRUE(FileExists(savepoint));
  run.C(MainControl::Option1).value = 0;  // back to what the page was shown with
  due();
  EXPECT_FALSE(FileExists(savepoint));

  run.C(MainControl::Option2).value = -1;
  due();
  ASSERT_TRUE(FileExists(savepoint));
  run.ui.yesNoAnswers = {true};  // discard
  run.Click(MainControl::ExitButton);
  ASSERT_TRUE(run.ui.ended);
  EXPECT_FALSE(FileExists(savepoint));

  RunningCopy next(folder.path());
  StartUp(next.program);
  EXPECT_TRUE(next.ui.questions.empty());
}

TEST_F(Recovery, ASavepointThatCannotBeReadIsPassedOver) {
  folder.Write("SCRATCH1.SVP", "[Savepoint]\r\nPage=banana\r\n\x01\x02");
  RunningCopy run(folder.path());
  StartUp(run.program);
  EXPECT_TRUE(run.ui.questions.empty());
  EXPECT_TRUE(run.ui.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.File("SCRATCH1.SVP")));
  EXPECT_EQ(run.program.currentPage, 1);
}

// ---- a store that cannot be set aside ----

// A small file system of its own, filled up on request; root only.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& where) : path_(where) {
    std::filesystem::create_directory(path_);
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=512k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Writes a file until the disk takes no more.
  void Fill() {
    std::FILE* f = std::fopen((path_ + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }
  void Free() { std::filesystem::remove(path_ + "/filler"); }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST_F(Recovery, AFullDiskAtStartKeepsTheStoreAndSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
  SmallDisk disk(folder.File("disk"));
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs could be mounted";
  const std::string at = folder.File("disk");
  for (const char* name : {"QUORVANE.INI", "page.png", "title.png"})
    std::filesystem::copy_file(folder.File(name), at + "/" + name);
  {
    RunningCopy crashed(at);
    crashed.FillToPageFour();
  }  // ends without Exit, as a killed copy does
  const std::string store = at + "/SCRATCH1.TXT";
  std::string before;
  ASSERT_TRUE(ReadWholeFile(store, before));
  ASSERT_NE(before.find("Ada Lovelace"), std::string::npos);
  disk.Fill();

  {
    RunningCopy run(at);
    StartUp(run.program);
    EXPECT_EQ(run.ui.messages, std::vector<std::string>{
                                   "Entries from the last run could not be set aside for recovery because "
                                   "No space left on device; they are kept in " +
                                   store + "."});
    EXPECT_TRUE(run.ui.questions.empty());
    EXPECT_EQ(run.program.storeSlot, 2) << "this run has a store of its own";
    EXPECT_EQ(run.program.currentPage, 1);
    std::string after;
    ASSERT_TRUE(ReadWholeFile(store, after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(ListRecoveryCopies(at).empty());
    for (const auto& entry : std::filesystem::directory_iterator(at))
      EXPECT_NE(entry.path().filename().string().rfind("RECOVER-", 0), 0u) << entry.path();
    disk.Free();
    run.Click(MainControl::ExitMenu);
    ASSERT_TRUE(run.ui.ended);
  }

  // With room again, the next start offers the entries that were kept.
  RunningCopy next(at);
  next.ui.yesNoAnswers = {true};
  StartUp(next.program);
  EXPECT_EQ(next.program.storeSlot, 1);
  EXPECT_EQ(next.ui.questions, std::vector<std::string>{kAskedAtStart});
  ExpectRestored(next);
}

// ---- kills while entries are set aside ----

struct RecoveryFiles {
  int sessionsWithoutData = 0;  // never: the session is written last
  int partsWithoutSession = 0;  // the data or savepoint of a copy being made
  int whole = 0;
  bool entriesKept = false;  // "Ada Lovelace" is in a whole copy
};

RecoveryFiles LookAtRecoveryFiles(const std::string& folder) {
  RecoveryFiles found;
  auto exists = [](const std::string& p) { return std::filesystem::exists(p); };
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("RECOVER-", 0) != 0) continue;
    const std::string path = entry.path().string();
    const std::string base = path.substr(0, path.size() - 4);
    const std::string ext = entry.path().extension().string();
    if (ext == ".SES") {
      if (!exists(base + ".QVD")) {
        ++found.sessionsWithoutData;
        continue;
      }
      ++found.whole;
      std::string data;
      (void)ReadWholeFile(base + ".QVD", data);
      found.entriesKept |= data.find("Ada Lovelace") != std::string::npos;
    } else if (!exists(base + ".SES")) {
      ++found.partsWithoutSession;
    }
  }
  return found;
}

// A copy of the test's folder in memory (/dev/shm) when there is one, else the folder itself.
class KillFolder {
 public:
  explicit KillFolder(const TempFolder& folder) : path_(folder.path()) {
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) return;
    const std::string memory = "/dev/shm/quorvane-kills-" + std::to_string(::getpid());
    std::filesystem::remove_all(memory, ec);
    if (!std::filesystem::create_directory(memory, ec)) return;
    std::filesystem::copy(folder.path(), memory, std::filesystem::copy_options::recursive, ec);
    if (ec) return;
    path_ = owned_ = memory;
  }
  ~KillFolder() {
    std::error_code ec;
    if (!owned_.empty()) std::filesystem::remove_all(owned_, ec);
  }
  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return FolderFile(path_, name); }
  std::string Read(std::string_view name) const {
    std::string bytes;
    (void)ReadWholeFile(File(name), bytes);
    return bytes;
  }

 private:
  std::string path_, owned_;
};

TEST_F(Recovery, KillsWhileEntriesAreSetAsideLeaveNoOrphanAndLoseNothing) {
  // A kill is a kill on any file system; one in memory spares the loop the flushes to disk.
  KillFolder kills(folder);
  const auto began = std::chrono::steady_clock::now();
  std::mt19937 random(777);
  int incomplete = 0;
  for (int kill = 0; kill < 1000; ++kill) {
    ASSERT_NO_FATAL_FAILURE(KillAtRandom("claims", kills.path(), random, 10000));
    const RecoveryFiles found = LookAtRecoveryFiles(kills.path());
    ASSERT_EQ(found.sessionsWithoutData, 0) << "after kill " << kill;
    // A copy cut short by this kill, never one left over from an earlier start.
    ASSERT_LE(found.partsWithoutSession, 2) << "after kill " << kill;
    incomplete += found.partsWithoutSession > 0;
    // The entries are in the store, with a session that offers them, or in a whole copy.
    const bool inStore = kills.Read("SCRATCH1.TXT").find("Ada Lovelace") != std::string::npos &&
                         ReadSession(kills.File("SCRATCH1.SES")).unsent;
    ASSERT_TRUE(inStore || found.entriesKept) << "kill " << kill << " lost the entries";
  }
  RunningCopy last(kills.path());
  StartUp(last.program);
  const RecoveryFiles found = LookAtRecoveryFiles(kills.path());
  EXPECT_EQ(found.sessionsWithoutData + found.partsWithoutSession, 0);
  EXPECT_TRUE(found.entriesKept);
  std::cout
      << "1000 kills in "
      << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count()
      << " s; " << incomplete << " landed inside setting entries aside\n";
  // The kills did land inside a setting aside, or the test would prove nothing.
  EXPECT_GT(incomplete, 0);
}

}  // namespace
}  // namespace qv::test
