#include "model/ProgramFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "store/Script.h"
#include "store/Settings.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// An environment answered from a table.
EnvironmentLookup Environment(std::map<std::string, std::string> values) {
  // The closure owns the table, so a pointer it hands out stays good only as long as that closure
  // and its entry do. A name not in the table gives null, as getenv does, which keeps "unset"
  // apart from "set to nothing".
  return [values = std::move(values)](const char* name) -> const char* {
    auto it = values.find(name);
    return it == values.end() ? nullptr : it->second.c_str();
  };
}

TEST(ProgramFolders, SettingsBesideAWritableProgramIsPortable) {
  TempFolder bin;
  bin.Write("QUORVANE.INI", "[Script]\r\n");
  // HOME is set here on purpose: the settings file beside the program must win over a usable home
  // folder.
  ProgramFolders f = ChooseProgramFolders(bin.path(), Environment({{"HOME", "/home/u"}}));
  EXPECT_TRUE(f.portable);
  for (const char* name : {"QUORVANE.INI", "SCRATCH1.TXT", "SCRATCH2.TXT", "quorvane.html", "Outbox"})
    EXPECT_EQ(FolderFileFor(f, bin.path(), name), bin.File(name)) << name;
}

TEST(ProgramFolders, WithoutSettingsBesideTheProgramEachUserHasTheirOwnFolders) {
  TempFolder prefix;
  fs::create_directories(prefix.File("bin"));
  const std::string bin = prefix.File("bin");
  // Each variable points to a different root, so a file sent to the wrong kind of folder shows up
  // in the path. The help page follows none of them: it is found from the program's folder, with
  // "bin" swapped for "share/quorvane".
  ProgramFolders f = ChooseProgramFolders(bin, Environment({{"HOME", "/home/u"},
                                                            {"XDG_CONFIG_HOME", "/cfg"},
                                                            {"XDG_STATE_HOME", "/state"},
                                                            {"XDG_DATA_HOME", "/data"}}));
  EXPECT_FALSE(f.portable);
  EXPECT_EQ(FolderFileFor(f, bin, "QUORVANE.INI"), "/cfg/quorvane/QUORVANE.INI");
  EXPECT_EQ(FolderFileFor(f, bin, "SCRATCH1.TXT"), "/state/quorvane/SCRATCH1.TXT");
  EXPECT_EQ(FolderFileFor(f, bin, "SCRATCH2.TXT"), "/state/quorvane/SCRATCH2.TXT");
  EXPECT_EQ(FolderFileFor(f, bin, "Outbox"), "/data/quorvane/Outbox");
  EXPECT_EQ(FolderFileFor(f, bin, "quorvane.html"), prefix.File("share/quorvane/quorvane.html"));
}

TEST(ProgramFolders, UnsetOrRelativeXdgVariablesFallBackToTheirPlaceInHome) {
  ProgramFolders f = ChooseProgramFolders(
      "/nowhere/bin", Environment({{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "relative/cfg"}}));
  EXPECT_FALSE(f.portable);
  EXPECT_EQ(f.settings, "/home/u/.config/quorvane");
  EXPECT_EQ(f.state, "/home/u/.local/state/quorvane");
  EXPECT_EQ(f.data, "/home/u/.local/share/quorvane");
  EXPECT_EQ(f.shared, "/nowhere/share/quorvane");
  EXPECT_EQ(f.administrator, std::vector<std::string>{"/etc/xdg/quorvane"});
  // $XDG_CONFIG_DIRS best first; a relative entry is passed over.
  f = ChooseProgramFolders("/nowhere/bin",
                           Environment({{"HOME", "/home/u"}, {"XDG_CONFIG_DIRS", "/site:etc:/etc/xdg"}}));
  EXPECT_EQ(f.administrator, (std::vector<std::string>{"/site/quorvane", "/etc/xdg/quorvane"}));
}

// Lays out an installed program under one temporary root: shipped settings in share/quorvane, an
// empty bin, and a home that does not exist yet. The folders are chosen but not prepared, so each
// test can change the disk before it calls PrepareProgramFolders.
class PreparedFolders : public testing::Test {
 protected:
  TempFolder root;
  ProgramFolders folders;
  void SetUp() override {
    root.Write("share/quorvane/QUORVANE.INI", "[Script]\r\nFormTitle=Shipped\r\n");
    fs::create_directories(root.File("bin"));
    folders = ChooseProgramFolders(root.File("bin"), Environment({{"HOME", root.File("home")}}));
    // A fatal failure here keeps the test body from running. In portable mode the paths checked
    // below would not apply.
    ASSERT_FALSE(folders.portable);
  }
};

// The shipped settings are read where they are, so that an update of them reaches
// every user: the first start makes the user's folders, private, and copies nothing.
TEST_F(PreparedFolders, TheFirstStartMakesPrivateFoldersAndCopiesNothing) {
  const mode_t oldMask = ::umask(022);
  const FileResult prepared = PrepareProgramFolders(folders);
  ::umask(oldMask);
  ASSERT_TRUE(prepared) << prepared.error;
  EXPECT_FALSE(fs::exists(root.File("home/.config/quorvane/QUORVANE.INI")));
  // Every folder made on the way, not only the last.
  for (const char* made :
       {"home", "home/.config", "home/.local", "home/.local/state", "home/.local/share",
        "home/.config/quorvane", "home/.local/state/quorvane", "home/.local/share/quorvane"}) {
    struct stat st {};
    ASSERT_EQ(stat(root.File(made).c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
}

// The user's folder of working state that is a link is refused by its name: the
// program cannot tell it from one another user planted.
TEST_F(PreparedFolders, AStateFolderThatIsALinkIsRefused) {
  fs::create_directories(root.File("elsewhere"));
  // Only the parent is made, so that the last part of the state path is free to become the link.
  fs::create_directories(root.File("home/.local/state"));
  fs::create_symlink(root.File("elsewhere"), folders.state);
  const FileResult prepared = PrepareProgramFolders(folders);
  EXPECT_EQ(prepared.kind, FileError::NotOurs);
  EXPECT_EQ(prepared.error, LinkRefusalText(folders.state));
}

TEST_F(PreparedFolders, TheUsersOwnSettingsAreNeverReplaced) {
  // The text differs from the shipped one, so a copy made over it would be noticed.
  root.Write("home/.config/quorvane/QUORVANE.INI", "[Settings]\r\nFontSize=12\r\n");
  ASSERT_TRUE(PrepareProgramFolders(folders));
  EXPECT_EQ(root.Read("home/.config/quorvane/QUORVANE.INI"), "[Settings]\r\nFontSize=12\r\n");
}

TEST_F(PreparedFolders, PicturesOfTheUsersSettingsAreFoundInTheShippedFolder) {
  root.Write("share/quorvane/page.png", "shipped page");
  TestProgram t;
  t.program.programFolder = root.File("bin");
  t.program.folders = folders;
  ASSERT_TRUE(PrepareProgramFolders(folders));
  EXPECT_EQ(ResolvePicturePath(t.program, "page.png"), root.File("share/quorvane/page.png"));
  // A picture the user put beside their own settings file is theirs to use.
  root.Write("home/.config/quorvane/page.png", "own page");
  EXPECT_EQ(ResolvePicturePath(t.program, "page.png"), root.File("home/.config/quorvane/page.png"));
  // Another form's pictures are looked for beside that form only.
  t.program.commandLine = root.Write("forms/other.qvm", "[Script]\r\n");
  EXPECT_EQ(ResolvePicturePath(t.program, "title.png"), root.File("forms/title.png"));
}

}  // namespace
}  // namespace qv::test
