// The settings of an installed program as layers: the user's file over the
// administrator's over the shipped one, each value told with the file it came from.
#include "store/SettingsLayers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "store/Settings.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// An installed program under a prefix of its own, with a home and two
// administrator folders ($XDG_CONFIG_DIRS) in the temporary folder.
struct Installed {
  // Owns the temporary folder that all four paths below point into. The paths say where each
  // layer's file would lie; a test writes the ones it needs, and a layer without a file has
  // nothing to give.
  TestProgram t;
  std::string user, firstAdmin, secondAdmin, shipped;

  Installed() {
    // The relative entry sits between the two real folders on purpose: an XDG folder has to be
    // absolute, and the search must still reach etc/xdg behind it.
    t.Install(t.folder.File("etc/site") + ":relative/xdg:" + t.folder.File("etc/xdg"));
    user = t.folder.File("home/.config/quorvane/QUORVANE.INI");
    firstAdmin = t.folder.File("etc/site/quorvane/QUORVANE.INI");
    secondAdmin = t.folder.File("etc/xdg/quorvane/QUORVANE.INI");
    shipped = t.folder.File("usr/share/quorvane/QUORVANE.INI");
  }
  // The folder's Write takes a path relative to itself, so its own path and the slash after it are
  // cut off. With a folder of /tmp/x, /tmp/x/etc/site becomes etc/site. The path must therefore
  // lie inside the folder.
  void Write(const std::string& path, std::string_view text) {
    t.folder.Write(path.substr(t.folder.path().size() + 1), text);
  }
};

// One row: up to four files, the key to look up, and the value, source and file that must come
// out.
struct LayerCase {
  const char* name;
  const char* user;    // file text; nullptr: no such file
  const char* first;   // the first administrator folder's file
  const char* second;  // the second's
  const char* shipped;
  SettingKey key;
  const char* value;
  SettingSource source;
  int file;  // 0 user, 1 first administrator, 2 second, 3 shipped, -1 none
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

// Every row runs against a fresh Installed, so no file is left over from the row before.
class SettingsLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(SettingsLayers, AValueComesFromTheBestFileThatGivesOne) {
  const LayerCase& c = GetParam();
  Installed in;
  // The order here is what the file numbers of LayerCase refer to, and texts must follow the same
  // order.
  const std::string* paths[] = {&in.user, &in.firstAdmin, &in.secondAdmin, &in.shipped};
  const char* texts[] = {c.user, c.first, c.second, c.shipped};
  for (int i = 0; i < 4; ++i)
    if (texts[i]) in.Write(*paths[i], texts[i]);

  const SettingValue found = FindSetting(in.t.program, c.key);
  EXPECT_EQ(found.value, c.value);
  // The names are compared and not the enum values, so a failure prints a readable source.
  EXPECT_EQ(SettingSourceName(found.source), SettingSourceName(c.source));
  // A fallback comes from no file, so the path is expected to be empty for -1.
  EXPECT_EQ(found.file, c.file < 0 ? std::string() : *paths[c.file]);
  EXPECT_EQ(ReadSetting(in.t.program, c.key), c.value);

  // The files read once give the same answers.
  const SettingValue loaded = LayeredSettings::Load(in.t.program).Find(c.key);
  EXPECT_EQ(loaded.value, found.value);
  EXPECT_EQ(loaded.source, found.source);
  EXPECT_EQ(loaded.file, found.file);
}

// Of the keys the rows ask for it gives the mail server alone, so a row about another key cannot
// be answered by the shipped file.
constexpr const char* kShippedMail = "[Script]\r\nFormTitle=T\r\n[Mail]\r\nServer=smtps://shipped\r\n";

// The search goes key by key and not file by file: a user's file that sets only FontSize does not
// hide the administrator's Server. An empty key counts as silent and passes the search on. In the
// Timeout row the user's key is empty and the other files do not mention it, so 120 comes from the
// key itself, with no file.
INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsLayers,
    ::testing::Values(
        LayerCase{"the user's own value wins", "[Mail]\r\nServer=smtps://mine\r\n",
                  "[Mail]\r\nServer=smtps://site\r\n", nullptr, kShippedMail, setting::kMailServer,
                  "smtps://mine", SettingSource::User, 0},
        LayerCase{"the administrator's default where the user has none", "[Settings]\r\nFontSize=11\r\n",
                  "[Mail]\r\nServer=smtps://site\r\n", nullptr, kShippedMail, setting::kMailServer,
                  "smtps://site", SettingSource::Administrator, 1},
        LayerCase{"an empty key of the user's is no value", "[Mail]\r\nServer=\r\n",
                  "[Mail]\r\nServer=smtps://site\r\n", nullptr, kShippedMail, setting::kMailServer,
                  "smtps://site", SettingSource::Administrator, 1},
        LayerCase{"the first administrator folder before the next", nullptr, "[Mail]\r\nTransport=SMTP\r\n",
                  "[Mail]\r\nTransport=Sendmail\r\n", nullptr, setting::kMailTransport, "SMTP",
                  SettingSource::Administrator, 1},
        LayerCase{"a later administrator folder where the first is silent", nullptr,
                  "[Mail]\r\nServer=smtps://site\r\n", "[Mail]\r\nTransport=Sendmail\r\n", nullptr,
                  setting::kMailTransport, "Sendmail", SettingSource::Administrator, 2},
        LayerCase{"the shipped value where no one else gives one", "[Mail]\r\nTransport=SMTP\r\n", nullptr,
                  nullptr, kShippedMail, setting::kMailServer, "smtps://shipped", SettingSource::Shipped, 3},
        LayerCase{"the key's own fallback where no file gives a value", "[Mail]\r\nTimeout=\r\n",
                  "[Mail]\r\nTransport=SMTP\r\n", nullptr, kShippedMail, setting::kMailTimeout, "120",
                  SettingSource::Fallback, -1},
        LayerCase{"a preference from the administrator", nullptr, "[Settings]\r\nFontSize=10\r\n", nullptr,
                  kShippedMail, setting::kFontSize, "10", SettingSource::Administrator, 1}),
    ByName());

// What a user's value overrides: the value the files below the user's give.
TEST(SettingsLayersDefaults, AreWhatTheFilesBelowTheUsersGive) {
  // Four keys' worth of cases would hide in one file, so the layers differ by key: the server is
  // given by the user, the second administrator folder and the shipped file, the sender by the
  // user and the shipped file, the timeout by the user alone.
  Installed in;
  in.Write(in.user, "[Mail]\r\nServer=smtps://mine\r\nTimeout=30\r\nFrom=me@example.com\r\n");
  in.Write(in.secondAdmin, "[Mail]\r\nServer=smtps://site\r\n");
  in.Write(in.shipped, "[Mail]\r\nServer=smtps://shipped\r\nFrom=forms@example.com\r\n");
  const LayeredSettings settings = LayeredSettings::Load(in.t.program);
  EXPECT_EQ(settings.Find(setting::kMailServer).value, "smtps://mine");
  // DefaultFor leaves out the user's file and goes on as Find does. The first administrator folder
  // has no file here, so the second one answers before the shipped file.
  const SettingValue server = settings.DefaultFor(setting::kMailServer);
  EXPECT_EQ(server.value, "smtps://site");
  EXPECT_EQ(server.source, SettingSource::Administrator);
  EXPECT_EQ(server.file, in.secondAdmin);
  EXPECT_EQ(settings.DefaultFor(setting::kMailFrom).value, "forms@example.com");
  EXPECT_EQ(settings.DefaultFor(setting::kMailFrom).source, SettingSource::Shipped);
  // Only the user gives a timeout, 30, so below that file nothing is left but the key's own 120.
  EXPECT_EQ(settings.DefaultFor(setting::kMailTimeout).value, "120");
  EXPECT_EQ(settings.DefaultFor(setting::kMailTimeout).source, SettingSource::Fallback);
}

// The other sections and the bare names of the Settings section are layered too;
// a write goes to the user's file alone, and wins from then on.
TEST(SettingsLayersWrites, GoToTheUsersFileAloneAndWinFromThenOn) {
  Installed in;
  // Kept in a variable because the file is compared with it byte for byte after the write.
  const std::string admin =
      "[Addressbook]\r\nService Desk=desk@site.example\r\n[Settings]\r\nAF1=Site, x\r\n";
  in.Write(in.firstAdmin, admin);
  in.Write(in.shipped, kShippedMail);
  EXPECT_EQ(ReadSettingsSection(in.t.program, setting::kAddressbook, "Service Desk"), "desk@site.example");
  EXPECT_EQ(ReadSetting(in.t.program, "AF1"), "Site, x");

  // No user's file has been written in this test so far, so its folder is made sure of before the
  // first write.
  std::filesystem::create_directories(in.t.program.folders.settings);
  WriteSetting(in.t.program, "AF1", "Name, Jo");
  EXPECT_EQ(ReadSetting(in.t.program, "AF1"), "Name, Jo");
  // The value alone would not tell which layer it came from; the source shows that the user's file
  // now answers for AF1.
  EXPECT_EQ(FindSetting(in.t.program, setting::kPreferences, "AF1").source, SettingSource::User);
  EXPECT_EQ(in.t.folder.Read("etc/site/quorvane/QUORVANE.INI"), admin);
  EXPECT_EQ(in.t.folder.Read("usr/share/quorvane/QUORVANE.INI"), kShippedMail);
  // The new file holds just the key that was written. Nothing is copied up from the lower layers,
  // so their other values still show through and can change there.
  EXPECT_EQ(in.t.folder.Read("home/.config/quorvane/QUORVANE.INI"), "[Settings]\r\nAF1=Name, Jo\r\n");
}

// A portable program keeps everything in its one file: an administrator's file
// is not looked at.
TEST(SettingsLayersPortable, ReadsTheSettingsFileBesideTheProgramAlone) {
  TestProgram t;
  t.WriteSettings("FormTitle=T", "[Mail]\r\nTransport=SMTP\r\n");
  t.folder.Write("etc/xdg/quorvane/QUORVANE.INI", "[Mail]\r\nServer=smtps://site\r\n");
  const std::string xdg = t.folder.File("etc/xdg");
  // The function stands in for the environment and knows one variable, so the settings of the
  // machine running the test play no part. It hands out a pointer into xdg, which must outlive the
  // call.
  t.program.folders = ChooseProgramFolders(t.folder.path(), [&](const char* name) -> const char* {
    return std::string_view(name) == "XDG_CONFIG_DIRS" ? xdg.c_str() : nullptr;
  });
  // Without this the checks below could pass or fail for an installed program and say nothing
  // about a portable one.
  ASSERT_TRUE(t.program.folders.portable);
  // The one file of a portable program counts as the user's layer.
  EXPECT_EQ(FindSetting(t.program, setting::kMailTransport).source, SettingSource::User);
  const SettingValue server = FindSetting(t.program, setting::kMailServer);
  EXPECT_EQ(server.value, "");
  EXPECT_EQ(server.source, SettingSource::Fallback);
}

}  // namespace
}  // namespace qv::test
