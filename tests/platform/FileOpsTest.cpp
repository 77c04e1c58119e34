// The atomic write: the user's files written through links with their rights
// kept, the program's working files never through a link and always private,
// nothing left behind on failure; and the reads that must never block or run out
// of memory.
#include "platform/FileOps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileLock.h"
#include "platform/Profile.h"
#include "support/AsUser.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The names come back sorted because directory_iterator gives entries in no set order, and callers
// compare the result with a fixed list. It throws when the folder does not exist.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// ---- the settings file and the user's documents: written through symbolic links ----

struct LinkCase {
  const char* name;
  // A relative target is resolved from the folder that holds the link, so "../real/a.ini" seen
  // from "forms" is real/a.ini. A leading '@' marks a path below the temporary folder, which the
  // test makes absolute.
  const char* linkTarget;  // as stored in the link at "forms/link.ini"
  const char* realFile;    // the file finally written, relative to the folder
  // When false the link dangles, and the write has to create the file the link points to.
  bool targetExists;
};
// googletest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the struct's raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class WriteThroughLinkTest : public testing::TestWithParam<LinkCase> {};

// The write goes to the link's path, and the result is then checked at the real file's path, so a
// write that merely replaced the link with a regular file would fail here.
TEST_P(WriteThroughLinkTest, TargetIsWrittenAndTheLinkStays) {
  TempFolder folder;
  fs::create_directories(folder.File("forms"));
  // This folder is made for the dangling case too, so only the file is absent there and not the
  // folder it belongs in.
  fs::create_directories(folder.File("real"));
  if (GetParam().targetExists) folder.Write(GetParam().realFile, "; kept\r\n[S]\r\nk=old\r\n");
  std::string target = GetParam().linkTarget;
  // The temporary folder's path is known only at run time, so the table cannot hold it:
  // "@real/a.ini" loses its first character and becomes that path below the folder.
  if (target.front() == '@') target = folder.File(target.substr(1));  // absolute
  // A chain: link.ini -> hop.ini -> the target.
  std::string link = folder.File("forms/link.ini");
  // The case's name selects the layout: a name containing "chain" gets two links. Renaming that
  // case without the word would turn it into a plain single link, and the test would still pass.
  if (std::string(GetParam().name).find("chain") != std::string::npos) {
    fs::create_symlink(target, folder.File("forms/hop.ini"));
    // The first link holds a bare name, which resolves inside "forms", where the link itself lies.
    fs::create_symlink("hop.ini", link);
  } else {
    fs::create_symlink(target, link);
  }

  ASSERT_TRUE(ProfileWrite(link, "S", "k", "new", FileKind::Settings));

  // is_symlink looks at the entry itself and does not follow it, so it is false if the write
  // renamed its new file over the link.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ProfileRead(folder.File(GetParam().realFile), "S", "k"), "new");
  if (GetParam().targetExists) {
    // The whole content is compared, so the comment line and the CR LF breaks must have come
    // through the rewrite along with the new value.
    EXPECT_EQ(folder.Read(GetParam().realFile), "; kept\r\n[S]\r\nk=new\r\n");
  }
  // No temporary file left in either folder.
  for (const char* sub : {"forms", "real"})
    for (const std::string& name : Entries(folder.File(sub)))
      EXPECT_EQ(name.find(kTempFilePrefix), std::string::npos) << sub << "/" << name;
}

// The last argument turns each case's name into part of the test's name. googletest accepts only
// letters, digits and underscores there, and the names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteThroughLinkTest,
    testing::Values(LinkCase{"relative_into_other_folder", "../real/a.ini", "real/a.ini", true},
                    LinkCase{"absolute", "@real/a.ini", "real/a.ini", true},
                    LinkCase{"chain_of_links", "../real/a.ini", "real/a.ini", true},
                    LinkCase{"dangling_link_creates_its_target", "../real/new.ini", "real/new.ini", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Export copies the scratch store onto the chosen file with this same write.
TEST(CopyFileAtomic, OntoALinkWritesItsTarget) {
  TempFolder folder;
  std::string from = folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=Desk lamp\r\n");
  folder.Write("data/real.qvd", "old data");
  // The link stores relative text, resolved from the folder it lies in, so the copy has to find
  // data/real.qvd from there and not from the working directory of the test program.
  fs::create_symlink("data/real.qvd", folder.File("saved.qvd"));
  // The kind matters: with FileKind::Document the copy follows the link, while the call without a
  // kind in the planted link cases below is refused.
  ASSERT_TRUE(CopyFileAtomic(from, folder.File("saved.qvd"), FileKind::Document));
  EXPECT_TRUE(fs::is_symlink(folder.File("saved.qvd")));
  EXPECT_EQ(folder.Read("data/real.qvd"), "[Page 2]\r\nPage2.33=Desk lamp\r\n");
}

// ---- permissions and owner of the user's documents ----

struct RightsCase {
  const char* name;
  mode_t mode;
  bool otherOwner;  // owned by nobody (needs root)
};
void PrintTo(const RightsCase& c, std::ostream* os) { *os << c.name; }

class WriteKeepsRightsTest : public testing::TestWithParam<RightsCase> {};

// An atomic write replaces the file with a new one, which would start with the writer's owner and
// a mode cut by the umask. The test takes a stat before and after to show that both are carried
// over.
TEST_P(WriteKeepsRightsTest, ModeAndOwnerStay) {
  if (GetParam().otherOwner && geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
  TempFolder folder;
  std::string file = folder.Write("a.ini", "[S]\r\nk=1\r\n");
  ASSERT_EQ(::chmod(file.c_str(), GetParam().mode), 0);
  if (GetParam().otherOwner) {
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
  }
  // Taken after chmod and chown, so the comparison is with what the system really set and not with
  // what the case asked for.
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  // With 0077 in force a file created with mode 0644 comes out as 0600, so the rights can only
  // survive if the write sets them explicitly.
  mode_t oldMask = ::umask(0077);  // a narrow umask must not narrow the file
  // The result is kept and checked only once the umask is back: ASSERT_TRUE returns from the test
  // on failure, which would leave 0077 in force for the tests that follow in this process.
  FileResult written = ProfileWrite(file, "S", "k", "2", FileKind::Document);
  ::umask(oldMask);
  ASSERT_TRUE(written) << written.error;
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // A write in place would keep the inode, and then the checks of mode and owner below would hold
  // without proving anything about the replacement.
  EXPECT_NE(after.st_ino, before.st_ino);  // really replaced
  // The mask 07777 drops the file type and keeps the permission bits with setuid, setgid and
  // sticky.
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

// The less usual modes are here for a reason: 0604 gives others a right that the group lacks, and
// 02755 carries the setgid bit, which a chown done after the chmod can clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteKeepsRightsTest,
    testing::Values(RightsCase{"private_0600", 0600, false}, RightsCase{"group_read_0640", 0640, false},
                    RightsCase{"everyone_0644", 0644, false}, RightsCase{"others_only_0604", 0604, false},
                    RightsCase{"setgid_02755", 02755, false}, RightsCase{"owned_by_nobody_0640", 0640, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- working files: never through a link another user planted ----

// A folder everyone can write (a program folder on a shared drive), where another
// user (nobody) keeps a file of their own and plants links to it and to their own
// folder. Everything the other user makes is made as that user.
class SharedFolder {
 public:
  // The outer folder can be passed through by everyone but written only by its owner. The shared
  // one gets 0777 by chmod, because the mode of a newly created folder is cut by the umask.
  SharedFolder() {
    ::chmod(root_.path().c_str(), 0755);
    // The folder has no sticky bit, so the Linux protection of links in sticky, world-writable
    // folders does not apply, and a refusal has to come from the program itself.
    fs::create_directories(shared());
    ::chmod(shared().c_str(), 0777);
  }
  std::string shared() const { return root_.File("shared"); }
  std::string InShared(std::string_view name) const { return FolderFile(shared(), name); }
  // The other user's file, their folder (empty), and a name in it that does not exist.
  std::string victimFile() const { return InShared("theirs/notes.txt"); }
  // It lies below "theirs", so creating this folder creates the parent of the other user's file as
  // well.
  std::string victimFolder() const { return InShared("theirs/inbox"); }
  // Plant does not create this file, so finding it after a write means that the write went through
  // the link.
  std::string victimMissing() const { return InShared("theirs/made.txt"); }
  // The victim file is compared with this text after the refused writes, so a truncated file is
  // noticed as well as an overwritten one.
  static constexpr const char* kVictimText = "the other user's own notes\n";

  // As the other user: makes their file and folder and a link at `name` in the
  // shared folder to `target`.
  bool Plant(const std::string& name, const std::string& target) const {
    // Everything is created inside the callback so that it belongs to the other user. Their inbox
    // is opened to everyone afterwards, so rights would not stop a write that followed the link.
    // The callback's bool tells the test whether the whole setup worked.
    return test::AsUserWithoutRights([&] {
      // The overload with an error code does not throw. If the folders could not be made, the open
      // below fails and reports it.
      std::error_code ec;
      fs::create_directories(victimFolder(), ec);
      int fd = ::open(victimFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (fd < 0) return false;
      // A short write counts as a failure, since the tests later compare the file with the full
      // text.
      const bool wrote = ::write(fd, kVictimText, std::strlen(kVictimText)) ==
                         static_cast<ssize_t>(std::strlen(kVictimText));
      ::close(fd);
      ::chmod(victimFolder().c_str(), 0777);
      // symlink does not ask whether the target exists, so a link to the missing file can be
      // planted too. It fails if the name is already taken, so a case must plant before it writes.
      return wrote && ::symlink(target.c_str(), InShared(name).c_str()) == 0;
    });
  }

 private:
  TempFolder root_;
};

struct PlantedCase {
  const char* name;
  const char* planted;  // the name of the link in the shared folder
  // Selects one of the three victim paths at run time, as the paths depend on the temporary
  // folder.
  enum Target { TheirFile, TheirMissingFile, TheirFolder } target;
  // A plain function pointer suffices because the lambdas in the table capture nothing; they build
  // their paths from the folder they are given.
  FileResult (*write)(const SharedFolder&);
  // This can be a folder above the path being written: a write to Outbox/1-a.eml is refused with
  // the name of the link Outbox.
  const char* refused;  // the path the refusal names, in the shared folder
};
void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }

class PlantedLinkTest : public testing::TestWithParam<PlantedCase> {};

// One check list serves all targets: the existing file is unchanged, the missing one is still
// missing and the folder is still empty, whichever of them the link points to. The link must also
// survive, so replacing it with a regular file counts as a failure too.
TEST_P(PlantedLinkTest, IsNotWrittenThroughAndTheRefusalNamesIt) {
  // Root is also what makes the test strict: file permissions do not stop it, so the refusal has
  // to come from the program's own check.
  if (geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  const PlantedCase& c = GetParam();
  SharedFolder folder;
  const std::string target = c.target == PlantedCase::TheirFile          ? folder.victimFile()
                             : c.target == PlantedCase::TheirMissingFile ? folder.victimMissing()
                                                                         : folder.victimFolder();
  ASSERT_TRUE(folder.Plant(c.planted, target));

  const FileResult result = c.write(folder);

  EXPECT_FALSE(result);
  EXPECT_EQ(result.kind, FileError::NotOurs);
  // The complete text is compared, so a refusal that names the wrong path fails even when its kind
  // is right.
  EXPECT_EQ(result.error, LinkRefusalText(folder.InShared(c.refused)));
  std::string victim;
  EXPECT_TRUE(ReadWholeFile(folder.victimFile(), victim));
  EXPECT_EQ(victim, SharedFolder::kVictimText);
  EXPECT_FALSE(fs::exists(folder.victimMissing()));
  // This also catches a temporary file made through a linked folder, which the listing of the
  // shared folder below would not show.
  EXPECT_TRUE(fs::is_empty(folder.victimFolder()));
  EXPECT_TRUE(fs::is_symlink(folder.InShared(c.planted)));
  for (const std::string& name : Entries(folder.shared()))
    EXPECT_EQ(name.find(kTempFilePrefix), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLinkTest,
    testing::Values(
        PlantedCase{
            "form_text_over_their_file", "SCRATCH2.TXT", PlantedCase::TheirFile,
            [](const SharedFolder& f) { return WriteFileAtomic(f.InShared("SCRATCH2.TXT"), "FORM\r\n"); },
            "SCRATCH2.TXT"},
        PlantedCase{"session_onto_a_file_not_there_yet", "SCRATCH1.SES", PlantedCase::TheirMissingFile,
                    [](const SharedFolder& f) {
                      // The other durability setting is used here to show that the refusal does
                      // not depend on it.
                      return WriteFileAtomic(f.InShared("SCRATCH1.SES"), "[Session]\r\n",
                                             Durability::ContentOnly);
                    },
                    "SCRATCH1.SES"},
        PlantedCase{"store_edited_as_a_profile", "SCRATCH1.TXT", PlantedCase::TheirFile,
                    [](const SharedFolder& f) {
                      // No kind is passed, and this edit is refused at the link, whereas
                      // FileKind::Settings and FileKind::Document follow links in the tests above.
                      return ProfileWrite(f.InShared("SCRATCH1.TXT"), "Page 2", "Page2.33", "Ada");
                    },
                    "SCRATCH1.TXT"},
        PlantedCase{"store_emptied", "SCRATCH1.TXT", PlantedCase::TheirFile,
                    [](const SharedFolder& f) { return CreateEmptyFile(f.InShared("SCRATCH1.TXT")); },
                    "SCRATCH1.TXT"},
        PlantedCase{"recovery_copy_copied_in", "RECOVER-1.QVD", PlantedCase::TheirFile,
                    [](const SharedFolder& f) {
                      const std::string from = f.InShared("mine.QVD");
                      // The source is an ordinary file made first. If that write fails, its own
                      // result is returned, and the path in its message would not match the
                      // expected one.
                      if (FileResult w = WriteFileAtomic(from, "[Page 2]\r\n"); !w) return w;
                      return CopyFileAtomic(from, f.InShared("RECOVER-1.QVD"));
                    },
                    "RECOVER-1.QVD"},
        PlantedCase{"lock_onto_a_file_not_there_yet", "SCRATCH1.LCK", PlantedCase::TheirMissingFile,
                    [](const SharedFolder& f) {
                      // TryLock returns a lock object and reports the reason for a failure through
                      // this second argument. A lock that was taken is turned into Ok, which the
                      // test counts as a failure.
                      FileResult error;
                      if (FileLock::TryLock(f.InShared("SCRATCH1.LCK"), &error).held())
                        return FileResult::Ok();
                      return error;
                    },
                    "SCRATCH1.LCK"},
        PlantedCase{
            "message_into_their_folder", "Outbox", PlantedCase::TheirFolder,
            [](const SharedFolder& f) { return WriteFileAtomic(f.InShared("Outbox/1-a.eml"), "To: x\r\n"); },
            "Outbox"},
        PlantedCase{"outbox_folder_made", "Outbox", PlantedCase::TheirFolder,
                    [](const SharedFolder& f) { return MakeWorkingFolder(f.InShared("Outbox")); }, "Outbox"},
        PlantedCase{"sent_folder_under_a_linked_outbox", "Outbox", PlantedCase::TheirFolder,
                    [](const SharedFolder& f) { return MakeWorkingFolder(f.InShared("Outbox/Sent"), 2); },
                    "Outbox"}),
    [](const auto& info) { return std::string(info.param.name); });

// Read as a working file, a link is refused too, and nothing of its target is read.
TEST(WorkingFile, ALinkIsNotRead) {
  if (geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  SharedFolder folder;
  ASSERT_TRUE(folder.Plant("SCRATCH1.TXT", folder.victimFile()));
  const std::string store = folder.InShared("SCRATCH1.TXT");
  // The buffer starts filled to show that a refused read clears it, so a caller cannot mistake
  // earlier content for the file's.
  std::string bytes = "left over";
  // The size limit is spelled out only because the kind is the parameter after it.
  const FileResult read = ReadWholeFile(store, bytes, kTextFileLimit, FileKind::Working);
  EXPECT_EQ(read.kind, FileError::NotOurs);
  EXPECT_EQ(read.error, LinkRefusalText(store));
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(OpenFileToRead(store, nullptr, FileKind::Working), -1);
  // This function returns only text, so a refusal looks the same as an empty file. Callers that
  // must tell them apart need the FileResult of ReadWholeFile.
  EXPECT_EQ(ProfileFileText(store, FileKind::Working), "");
  // Without a kind, reading follows the link, unlike writing without a kind, which is refused.
  EXPECT_TRUE(ReadWholeFile(store, bytes)) << "a document is read through its link";
  EXPECT_EQ(bytes, SharedFolder::kVictimText);
}

// The settings file is followed when it is a link, but never into another user's
// file, whether the link or the file itself is what another user put there.
TEST(SettingsFile, IsNeverWrittenIntoAnotherUsersFile) {
  // Root could write to both files as far as permissions go, so what is tested is the comparison
  // of owners.
  if (geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  SharedFolder folder;
  ASSERT_TRUE(folder.Plant("QUORVANE.INI", folder.victimFile()));
  const std::string settings = folder.InShared("QUORVANE.INI");

  const FileResult linked = ProfileWrite(settings, "Preferences", "FontSize", "12", FileKind::Settings);
  EXPECT_EQ(linked.kind, FileError::NotOurs);
  // The refusal text takes the file finally reached and the path that was asked for, in this
  // order. Here they differ because the link led from one to the other.
  EXPECT_EQ(linked.error, OtherOwnerRefusalText(folder.victimFile(), settings));
  EXPECT_NE(linked.error.find(settings), std::string::npos);

  // Their file under the settings file's own name, no link on the way.
  const std::string direct = folder.InShared("theirs/QUORVANE.INI");
  // The folder "theirs" already exists because Plant made it. The write runs as the other user, so
  // the file belongs to them and not to root.
  ASSERT_TRUE(test::AsUserWithoutRights([&] { return WriteFileAtomic(direct, "[Script]\r\n").ok; }));
  const FileResult owned = ProfileWrite(direct, "Preferences", "FontSize", "12", FileKind::Settings);
  EXPECT_EQ(owned.kind, FileError::NotOurs);
  // With no link on the way the file reached and the path asked for are the same, so both
  // arguments are equal.
  EXPECT_EQ(owned.error, OtherOwnerRefusalText(direct, direct));

  std::string victim;
  ASSERT_TRUE(ReadWholeFile(folder.victimFile(), victim));
  EXPECT_EQ(victim, SharedFolder::kVictimText);
  ASSERT_TRUE(ReadWholeFile(direct, victim));
  EXPECT_EQ(victim, "[Script]\r\n");
}

// A link the user made to their own working folder or file is refused all the
// same: the program cannot tell it from one planted there.
TEST(WorkingFile, ALinkOfTheUsersOwnIsRefusedWithItsName) {
  // This needs no root: the links and their targets belong to the user running the test, and
  // ownership therefore cannot be the reason for the refusal.
  TempFolder folder;
  folder.Write("real/SCRATCH2.TXT", "old");
  fs::create_symlink("real/SCRATCH2.TXT", folder.File("SCRATCH2.TXT"));
  // This link stands for the folder, so the file name below it is no link and only a check of the
  // parent folder can notice it.
  fs::create_symlink("real", folder.File("state"));
  const FileResult file = WriteFileAtomic(folder.File("SCRATCH2.TXT"), "new");
  const FileResult inFolder = WriteFileAtomic(folder.File("state/SCRATCH1.SES"), "new");
  EXPECT_EQ(file.error, LinkRefusalText(folder.File("SCRATCH2.TXT")));
  // The message names the linked folder and not the file, since the folder is what the user has to
  // change.
  EXPECT_EQ(inFolder.error, LinkRefusalText(folder.File("state")));
  EXPECT_EQ(folder.Read("real/SCRATCH2.TXT"), "old");
  EXPECT_FALSE(fs::exists(folder.File("real/SCRATCH1.SES")));
  // A link higher up the path is the user's own layout, and is followed.
  EXPECT_TRUE(WriteFileAtomic(folder.File("state/../real/SCRATCH1.SES"), "new")) << "through a folder above";
}

// ---- the rights every write leaves, whatever the umask ----

struct KindRightsCase {
  const char* name;
  FileKind kind;
  // An int and not a mode_t, so that -1 can stand for a file that does not exist yet.
  int before;  // the file's mode before the write, or -1 when it is new
  mode_t after;
};
void PrintTo(const KindRightsCase& c, std::ostream* os) { *os << c.name; }

class KindRightsTest : public testing::TestWithParam<KindRightsCase> {};

// The mode a write leaves depends on the kind and on whether the file was there. ProfileWrite
// creates the file when it is missing, so one call covers both situations.
TEST_P(KindRightsTest, UnderUmask022) {
  const KindRightsCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.File("a.txt");
  if (c.before >= 0) {
    folder.Write("a.txt", "[S]\r\nk=1\r\n");
    // chmod sets the exact mode, whatever the umask was when the file was created.
    ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.before)), 0);
  }
  const mode_t oldMask = ::umask(022);
  // The umask is restored before the result is checked, so a failing assertion cannot leave it
  // changed for later tests.
  const FileResult written = ProfileWrite(file, "S", "k", "2", c.kind);
  ::umask(oldMask);
  ASSERT_TRUE(written) << written.error;
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, c.after);
}

// Working files end at 0600, even one that was 0644 before. A new settings file is 0600 too, but
// an existing 0644 is kept. A new document gets the usual 0666 without the umask bits, 0666 & ~022
// = 0644, and an existing one keeps its 0640.
INSTANTIATE_TEST_SUITE_P(
    Cases, KindRightsTest,
    testing::Values(KindRightsCase{"working_new", FileKind::Working, -1, 0600},
                    KindRightsCase{"working_older_one_everyone_read", FileKind::Working, 0644, 0600},
                    KindRightsCase{"settings_new", FileKind::Settings, -1, 0600},
                    KindRightsCase{"settings_keeps_the_users_choice", FileKind::Settings, 0644, 0644},
                    KindRightsCase{"document_new_follows_the_umask", FileKind::Document, -1, 0644},
                    KindRightsCase{"document_keeps_its_rights", FileKind::Document, 0640, 0640}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WorkingFile, EmptiedLockedAndFolderMadePrivateUnderUmask022) {
  TempFolder folder;
  // The store is given content and then 0644, so emptying it has to narrow the rights as well as
  // drop the text.
  folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=Ada\r\n");
  ::chmod(folder.File("SCRATCH1.TXT").c_str(), 0644);
  const mode_t oldMask = ::umask(022);
  const FileResult emptied = CreateEmptyFile(folder.File("SCRATCH1.TXT"));
  // The lock is kept in a variable because a temporary would be destroyed at the end of this
  // statement, before held() is asked.
  FileLock lock = FileLock::TryLock(folder.File("SCRATCH1.LCK"));
  // Neither "data" nor "data/quorvane" exists yet, so the call has to make the parents as well,
  // and the checks below expect all three to be private.
  const FileResult made = MakeWorkingFolder(folder.File("data/quorvane/Outbox"));
  ::umask(oldMask);
  ASSERT_TRUE(emptied) << emptied.error;
  ASSERT_TRUE(lock.held());
  ASSERT_TRUE(made) << made.error;
  EXPECT_EQ(folder.Read("SCRATCH1.TXT"), "");
  auto mode = [&](const char* name) {
    struct stat st {};
    // A failed stat yields 01, which equals none of the modes expected below, so a missing file or
    // folder fails the comparison instead of passing unnoticed.
    return ::stat(folder.File(name).c_str(), &st) == 0 ? st.st_mode & 07777 : 01;
  };
  EXPECT_EQ(mode("SCRATCH1.TXT"), 0600u);
  EXPECT_EQ(mode("SCRATCH1.LCK"), 0600u);
  for (const char* made : {"data", "data/quorvane", "data/quorvane/Outbox"})
    EXPECT_EQ(mode(made), 0700u) << made;
  // A folder that is there keeps the rights its owner gave it.
  ::chmod(folder.File("data").c_str(), 0750);
  // The parent now has 0750. Adding a folder further down must set 0700 only on the new one and
  // leave the existing parent alone.
  ASSERT_TRUE(MakeWorkingFolder(folder.File("data/quorvane/Outbox/Sent")));
  EXPECT_EQ(mode("data"), 0750u);
  EXPECT_EQ(mode("data/quorvane/Outbox/Sent"), 0700u);
}

// ---- failures leave the old file and no temporary file ----

TEST(WriteFileAtomic, FullDiskKeepsTheFileAndLeavesNoTemporaryFile) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  TempFolder folder;
  std::string mountPoint = folder.File("small");
  fs::create_directories(mountPoint);
  // The mount holds 64 KiB, enough for the small file written first and too little for either of
  // the large writes. Where mounting is not possible the test is skipped, not failed.
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "this environment cannot mount a tmpfs: " << ErrorText(errno);
  std::string file = mountPoint + "/a.ini";
  ASSERT_TRUE(WriteFileAtomic(file, "[S]\r\nk=old\r\n"));

  // Both ways of writing are tried: 1 MiB given directly, then a profile edit whose 200 KiB value
  // makes the rebuilt file too large.
  FileResult result = WriteFileAtomic(file, std::string(1024 * 1024, 'x'));
  FileResult profile = ProfileWrite(file, "S", "k", std::string(200 * 1024, 'y'));
  // The content and the listing are collected while the tmpfs is mounted. After umount2 the same
  // path shows the folder beneath it, so the expectations can only work on these copies.
  std::string kept;
  EXPECT_TRUE(ReadWholeFile(file, kept));
  std::vector<std::string> entries = Entries(mountPoint);
  ::umount2(mountPoint.c_str(), MNT_DETACH);

  EXPECT_FALSE(result);
  // The exact text shows that the first error is the one reported: cleaning up the temporary file
  // afterwards must not replace ENOSPC with another errno.
  EXPECT_EQ(result.error, ErrorText(ENOSPC));
  EXPECT_FALSE(profile);
  EXPECT_EQ(kept, "[S]\r\nk=old\r\n");
  EXPECT_EQ(entries, std::vector<std::string>{"a.ini"});
}

// A read-only folder, as a user without rights in it: the write fails before
// anything is made.
TEST(WriteFileAtomic, ReadOnlyFolderKeepsTheFileAndLeavesNothing) {
  TempFolder folder;
  // The file itself is made writable for everyone and only its folder is closed. Creating and
  // renaming need rights in the folder, so the write has to fail even though the file could be
  // opened for writing.
  std::string file = folder.Write("ro/a.ini", "[S]\r\nk=old\r\n");
  ::chmod(folder.path().c_str(), 0755);
  ::chmod(folder.File("ro").c_str(), 0555);
  ::chmod(file.c_str(), 0666);
  EXPECT_TRUE(test::AsUserWithoutRights([&] {
    // The kind is checked, not just the failure, since another error would also leave the file
    // untouched and hide that the rights were not the cause.
    return ProfileWrite(file, "S", "k", "new").kind == FileError::NoAccess;
  })) << "the write succeeded or failed for another reason";
  ::chmod(folder.File("ro").c_str(), 0755);
  EXPECT_EQ(folder.Read("ro/a.ini"), "[S]\r\nk=old\r\n");
  EXPECT_EQ(Entries(folder.File("ro")), std::vector<std::string>{"a.ini"});
}

// ---- paths that are no text file ----

struct NotAFileCase {
  const char* name;
  // The path is built at run time. The folder argument goes unused by the device case, which
  // returns a fixed path.
  std::string (*make)(const TempFolder&);
};
void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

// Opening a FIFO for reading in the normal blocking way waits until someone opens it for writing.
// Nobody does here, so a careless read would hang.
std::string MakeFifo(const TempFolder& f) {
  std::string p = f.File("fifo.ini");
  ::mkfifo(p.c_str(), 0644);
  return p;
}
std::string MakeFolder(const TempFolder& f) {
  fs::create_directories(f.File("folder.ini"));
  return f.File("folder.ini");
}
// bind is what creates the entry in the file system, and it stays after the descriptor is closed,
// so the path remains a socket that nothing listens on.
std::string MakeSocket(const TempFolder& f) {
  std::string p = f.File("sock.ini");
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // copy adds no terminating zero. The structure starts zeroed and the last byte is left out of
  // the copy, so the path stays terminated; a longer path would be cut there.
  p.copy(addr.sun_path, sizeof addr.sun_path - 1);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::close(fd);
  return p;
}

class NotATextFileTest : public testing::TestWithParam<NotAFileCase> {};

TEST_P(NotATextFileTest, ReadsAsMissingAtOnceAndIsNotReplaced) {
  TempFolder folder;
  std::string path = GetParam().make(folder);
  struct stat before {};
  // stat does not open the path, so it cannot block on the FIFO.
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  auto start = std::chrono::steady_clock::now();
  ::alarm(30);  // a read that blocks ends the test program instead of hanging it
  EXPECT_EQ(ProfileRead(path, "Script", "FormTitle"), "");
  EXPECT_FALSE(ProfileLookup(path, "Script", "FormTitle"));
  std::string bytes;
  FileResult read = ReadWholeFile(path, bytes);
  EXPECT_FALSE(read);
  EXPECT_FALSE(read.error.empty());
  // All four kinds of entry give the same error kind, although opening or reading them would fail,
  // or go on forever, in different ways.
  EXPECT_EQ(read.kind, FileError::NotRegular);
  EXPECT_NE(CheckTextFile(path), TextFileState::Readable);
  ::alarm(0);
  // Five seconds is generous for a check that should return at once, and well below the alarm's
  // thirty, so a slow read is reported as a failure before the program is ended.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  if (path.rfind("/dev/", 0) == 0) return;  // never try to replace a device
  EXPECT_EQ(ProfileWrite(path, "S", "k", "v").kind, FileError::NotRegular);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // S_IFMT keeps only the type bits, so this asks whether a FIFO is still a FIFO and ignores
  // changes of permissions.
  EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
}

// /dev/zero reports a size of 0 but never reaches its end, so a size limit checked by stat alone
// would not stop the read.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotATextFileTest,
    testing::Values(NotAFileCase{"dev_zero", [](const TempFolder&) { return std::string("/dev/zero"); }},
                    NotAFileCase{"fifo", MakeFifo}, NotAFileCase{"directory", MakeFolder},
                    NotAFileCase{"socket", MakeSocket}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the kind of a failure, which callers decide by ----

struct FailureKindCase {
  const char* name;
  FileResult (*run)(const TempFolder&);
  FileError kind;
  bool withoutRights = false;  // run as a user the file's permissions shut out
};
void PrintTo(const FailureKindCase& c, std::ostream* os) { *os << c.name; }

FileResult ReadMissing(const TempFolder& f) {
  std::string bytes;
  return ReadWholeFile(f.File("none.qvd"), bytes);
}
// Removing a file that is not there is reported as Missing and not as success, so a caller that
// does not mind has to check the kind.
FileResult RemoveMissing(const TempFolder& f) { return RemoveFile(f.File("none.qvd")); }
FileResult CopyMissing(const TempFolder& f) { return CopyFileAtomic(f.File("none.qvd"), f.File("copy.qvd")); }
FileResult ReadUnreadable(const TempFolder& f) {
  std::string bytes;
  return ReadWholeFile(f.File("locked.qvd"), bytes);
}
FileResult WriteProfileUnreadable(const TempFolder& f) {
  return ProfileWrite(f.File("locked.qvd"), "S", "k", "v");
}
// The first lock must stay alive while the second is tried. Both attempts come from the same
// process, and the second still has to be turned down.
FileResult LockHeldElsewhere(const TempFolder& f) {
  FileLock first = FileLock::TryLock(f.File("SCRATCH1.LCK"));
  // FileError::None is a kind that none of the cases expects, so a failed setup cannot pass for
  // the wanted refusal.
  if (!first.held()) return FileResult::Fail(FileError::None, "the first lock was not taken");
  FileResult error;
  FileLock second = FileLock::TryLock(f.File("SCRATCH1.LCK"), &error);
  if (second.held()) return FileResult::Ok();
  return error;
}

class FailureKindTest : public testing::TestWithParam<FailureKindCase> {};

TEST_P(FailureKindTest, IsToldBesideTheSystemsText) {
  const FailureKindCase& c = GetParam();
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0755);
  // The file is made for all cases, though only two of them use it. With mode 0 it shuts out a
  // user without rights; root would still read it, which is why those cases run through
  // AsUserWithoutRights.
  const std::string locked = folder.Write("locked.qvd", "[Page 1]\r\nName=Ann\r\n");
  ::chmod(locked.c_str(), 0);
  FileResult result;
  // The callback judges the result itself and returns a bool, which fits both the direct call and
  // the run as another user.
  auto run = [&] {
    result = c.run(folder);
    return !result.ok && result.kind == c.kind && !result.error.empty();
  };
  EXPECT_TRUE(c.withoutRights ? test::AsUserWithoutRights(run) : run())
      << "ok " << result.ok << ", kind " << static_cast<int>(result.kind) << ": " << result.error;
  // A file that cannot be read is never replaced by the edits alone.
  ::chmod(locked.c_str(), 0600);
  EXPECT_EQ(folder.Read("locked.qvd"), "[Page 1]\r\nName=Ann\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureKindTest,
    testing::Values(FailureKindCase{"read_missing", ReadMissing, FileError::Missing},
                    FailureKindCase{"remove_missing", RemoveMissing, FileError::Missing},
                    FailureKindCase{"copy_missing", CopyMissing, FileError::Missing},
                    FailureKindCase{"read_without_rights", ReadUnreadable, FileError::NoAccess, true},
                    FailureKindCase{"profile_write_without_rights", WriteProfileUnreadable,
                                    FileError::NoAccess, true},
                    FailureKindCase{"lock_held_elsewhere", LockHeldElsewhere, FileError::Busy}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- temporary files left by a killed write ----

struct StaleCase {
  const char* name;
  const char* file;
  // Subtracted from the current time, so -2 gives a stamp two seconds in the future.
  int ageSeconds;  // negative: stamped in the future, as a fine-grained file clock can be
  int minimumAge;
  bool removed;
};
void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

class StaleTemporaryTest : public testing::TestWithParam<StaleCase> {};

TEST_P(StaleTemporaryTest, OnlyOldEnoughTemporaryFilesGo) {
  const StaleCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.Write(c.file, "partial");
  const auto stamp = std::chrono::system_clock::now() - std::chrono::seconds(c.ageSeconds);
  // utimensat takes the access time first and the modification time second. Both are set to the
  // same whole second.
  const timespec times[2] = {{std::chrono::system_clock::to_time_t(stamp), 0},
                             {std::chrono::system_clock::to_time_t(stamp), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  RemoveStaleTemporaryFiles(folder.path(), c.minimumAge);
  EXPECT_EQ(!fs::exists(file), c.removed);
}

// With a minimum age of 0 even a file of age -2 goes, so a stamp ahead of the clock does not keep
// it. With 60, an age of 10 stays and 120 goes. SCRATCH1.TXT is old enough but stays, because its
// name is not that of a temporary file.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaleTemporaryTest,
    testing::Values(StaleCase{"just_written_none_running", ".qv-a1.tmp", 0, 0, true},
                    StaleCase{"stamped_ahead_of_the_clock_none_running", ".qv-a1.tmp", -2, 0, true},
                    StaleCase{"recent_while_another_copy_runs", ".qv-a1.tmp", 10, 60, false},
                    StaleCase{"old_while_another_copy_runs", ".qv-a1.tmp", 120, 60, true},
                    StaleCase{"not_a_temporary_name", "SCRATCH1.TXT", 120, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One buffer serves read after read (a page step reads the store each time): what
// it held before never shows through, whether the next file is shorter, longer or
// cannot be read.
TEST(ReadWholeFile, AReusedBufferHoldsOnlyTheFileReadLast) {
  TempFolder folder;
  const std::string longer = folder.Write("long.ini", std::string(5000, 'a'));
  folder.Write("short.ini", "[S]\r\nk=b\r\n");
  std::string bytes;
  for (const char* name : {"long.ini", "short.ini", "long.ini", "short.ini"}) {
    ASSERT_TRUE(ReadWholeFile(folder.File(name), bytes));
    EXPECT_EQ(bytes, folder.Read(name)) << name;
  }
  EXPECT_FALSE(ReadWholeFile(folder.File("none.ini"), bytes));
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(ReadWholeFile(longer, bytes));
  EXPECT_FALSE(ReadWholeFile(folder.path(), bytes)) << "a folder";
  EXPECT_TRUE(bytes.empty());
}

TEST(ReadWholeFile, FileAboveTheLimitIsRefusedWithoutReadingIt) {
  TempFolder folder;
  std::string file = folder.Write("big.qvm", std::string(4096, 'x'));
  std::string bytes;
  // The limit is inclusive: 4096 bytes are refused at 4095, one byte over, and accepted at 4096 by
  // the last read of this file.
  FileResult read = ReadWholeFile(file, bytes, 4095);
  EXPECT_FALSE(read);
  EXPECT_EQ(read.error, ErrorText(EFBIG));
  EXPECT_EQ(read.kind, FileError::TooLarge);
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(ReadWholeFile(file, bytes, 4096));

  // A sparse file just above the real limit costs no disk and no memory.
  std::string huge = folder.File("huge.qvm");
  int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // ftruncate sets the length without writing data, so the file reports one byte more than the
  // limit while taking almost no space.
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kTextFileLimit) + 1), 0);
  ::close(fd);
  EXPECT_EQ(CheckTextFile(huge), TextFileState::TooLarge);
  EXPECT_FALSE(ReadWholeFile(huge, bytes));
  // ProfileRead has no way to report the failure, so a file that is too large reads like one
  // without the key.
  EXPECT_EQ(ProfileRead(huge, "Script", "FormTitle"), "");
  // A write would have to drop the file's contents: it is refused instead.
  EXPECT_FALSE(ProfileWrite(huge, "S", "k", "v"));
}

}  // namespace
}  // namespace qv
