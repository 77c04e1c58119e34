// The Preferences dialog model: loading once, editing the auto-fill table and
// writing everything back on OK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "shell/MainRoutines.h"
#include "shell/Prefs.h"
#include "platform/Profile.h"
#include "store/Settings.h"
#include "store/SettingsLayers.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the dialog's handlers against a settings file in a test folder. EnsurePrefsLoaded fills the
// controls without showing the dialog, whereas ShowPreferences also runs it as a modal window, so
// tests that check visibility after the former set dialog.visible themselves. Results are read
// from the controls, from the file, or from the events and messages recorded in t.ui.
class Prefs : public ::testing::Test {
 protected:
  TestProgram t;
  Program& program = t.program;
  Window& dialog = program.prefsWindow;

  void Settings(std::string_view lines) {
    t.WriteSettings("FormTitle=T", "[Settings]\r\n" + std::string(lines));
  }
  Control& C(std::string_view name) { return test::Named(dialog, name); }
  // A reference to the live list, not a copy, so it shows what the handlers did since.
  std::vector<std::string>& Table() { return C("AutoFillList").items; }
  void Type(std::string_view field, std::string_view value) {
    C("FieldNameBox").text = field;
    C("FieldValueBox").text = value;
  }
  void Select(int index) {
    // The index alone would leave the boxes as they were; PrefsSelect is what fills them from the
    // chosen entry.
    C("AutoFillList").listIndex = index;
    PrefsSelect(program);
  }
  bool FocusOn(std::string_view name) { return dialog.activeControl == dialog.IndexOf(name); }
  // The entry of the font size list that is selected, or chooses one by its text.
  std::string ShownSize() {
    const Control& sizes = C("FontSizeList");
    // A list without a selection has index -1, which must not reach at().
    return sizes.listIndex >= 0 ? sizes.items.at(sizes.listIndex) : "(none)";
  }
  void ChooseSize(std::string_view entry) {
    std::vector<std::string>& items = C("FontSizeList").items;
    auto found = std::find(items.begin(), items.end(), entry);
    // Stops before an index past the end is stored. The ASSERT leaves just this helper, so the
    // calling test goes on with the old selection.
    ASSERT_NE(found, items.end()) << entry << " is not offered";
    C("FontSizeList").listIndex = static_cast<int>(found - items.begin());
  }
};

TEST_F(Prefs, LoadReadsFontSizeAndEntriesInOrder) {
  // TotalAutoFill sets how far the numbering is followed, not how many entries result: of AF1 to
  // AF4 the empty AF2 yields nothing, and AF5 lies beyond the count. The two blanks in "City,
  // Leeds" are kept.
  Settings(
      "FontSize=10\r\nTotalAutoFill=4\r\nAF1=Name, Ann\r\nAF2=\r\nAF3=City,  Leeds\r\nAF4=Zip, LS1\r\nAF5=Extra, x\r\n");
  // Runs while the dialog is up, the one moment at which its visibility and first focus can be
  // seen.
  t.ui.onModal = [&](WindowId id) {
    EXPECT_EQ(id, WindowId::Prefs);
    EXPECT_TRUE(dialog.visible);
    EXPECT_TRUE(FocusOn("FieldNameBox"));
  };
  ShowPreferences(program, program);
  EXPECT_THAT(Table(), ElementsAre("Name, Ann", "City,  Leeds", "Zip, LS1")) << "empty keys are passed over";
  EXPECT_EQ(ShownSize(), "10");
  EXPECT_THAT(t.ui.events, ElementsAre("modal:Prefs"));
}

TEST_F(Prefs, LoadCentresTheDialog) {
  Settings("");
  // Set before loading, because loading is what places the dialog. A dialog 6000 wide would get a
  // left of 10000 - 3000 = 7000.
  t.ui.screen = {20000, 10000};
  EnsurePrefsLoaded(program, program);
  EXPECT_DOUBLE_EQ(dialog.left, 10000 - dialog.width / 2);
  EXPECT_DOUBLE_EQ(dialog.top, 5000 - dialog.height / 2);
}

// What the settings name as the font size, what the dialog shows for it, and what
// OK then writes back and gives the main window.
struct StoredSizeRow {
  const char* name;
  const char* stored;  // the FontSize line's value; null: no such line
  const char* shown;
  // What OK leaves under FontSize. The entry for the desktop's size is written as an empty value.
  const char* written;
  double applied;
};

class StoredFontSize : public Prefs, public ::testing::WithParamInterface<StoredSizeRow> {};

TEST_P(StoredFontSize, ShowsItsEntryAndOkWritesItBack) {
  const StoredSizeRow& row = GetParam();
  // A null leaves the line out altogether, which is a different case from "FontSize=" with nothing
  // after it.
  Settings(row.stored ? "FontSize=" + std::string(row.stored) + "\r\n" : std::string());
  EnsurePrefsLoaded(program, program);
  EXPECT_EQ(ShownSize(), row.shown);
  // A size that no row expects, so the check below passes only if OK really set the font.
  program.mainWindow[MainControl::Edit1].fontSize = 99;
  PrefsOk(program, program);
  EXPECT_EQ(ReadSetting(program, "FontSize"), row.written);
  EXPECT_EQ(program.mainWindow[MainControl::Edit1].fontSize, row.applied);
  EXPECT_EQ(program.mainWindow[MainControl::Instruction].fontSize, row.applied);
}

// A stored size is matched by its text against the entries offered, not by its number: "08" is no
// entry although 8 is. Whatever matches none shows the desktop's size, and OK then replaces it
// with an empty value.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StoredFontSize,
    ::testing::Values(StoredSizeRow{"NoneNamed", nullptr, "the desktop's size", "", kDesktopFontSize},
                      StoredSizeRow{"Empty", "", "the desktop's size", "", kDesktopFontSize},
                      StoredSizeRow{"OneOfTheOldFour", "8", "8", "8", 8},
                      StoredSizeRow{"Smallest", "6", "6", "6", 6},
                      StoredSizeRow{"Largest", "24", "24", "24", 24},
                      StoredSizeRow{"PastTheLargest", "30", "the desktop's size", "", kDesktopFontSize},
                      StoredSizeRow{"NoNumber", "large", "the desktop's size", "", kDesktopFontSize},
                      StoredSizeRow{"NotWrittenAsOffered", "08", "the desktop's size", "", kDesktopFontSize}),
    ByName{});

TEST_F(Prefs, OkAppliesAndWritesTheChosenSize) {
  Settings("FontSize=8\r\n");
  EnsurePrefsLoaded(program, program);
  ChooseSize("11");
  // Loading does not show the dialog, so it is marked visible by hand for OK to have something to
  // hide.
  dialog.visible = true;
  PrefsOk(program, program);
  EXPECT_EQ(ReadSetting(program, "FontSize"), "11");
  EXPECT_EQ(program.mainWindow[MainControl::NextButton].fontSize, 11);
  EXPECT_FALSE(dialog.visible);
  EXPECT_THAT(t.ui.events, ElementsAre("hide:Prefs"));
}

TEST_F(Prefs, TotalAutoFillTakesItsLeadingNumber) {
  // Reading stops at the first character that is no digit, so "2 entries" counts as 2 and AF3 is
  // left out.
  Settings("TotalAutoFill=2 entries\r\nAF1=a, 1\r\nAF2=b, 2\r\nAF3=c, 3\r\n");
  EnsurePrefsLoaded(program, program);
  EXPECT_THAT(Table(), ElementsAre("a, 1", "b, 2"));
}

TEST_F(Prefs, MissingSettingsLoadAnEmptyTable) {
  EnsurePrefsLoaded(program, program);
  EXPECT_THAT(Table(), IsEmpty());
  // Entry 0 is the desktop's size, the choice when no size is named.
  EXPECT_EQ(C("FontSizeList").listIndex, 0);
}

TEST_F(Prefs, SecondShowingReadsNothingAgain) {
  Settings("TotalAutoFill=1\r\nAF1=Name, Ann\r\n");
  ShowPreferences(program, program);
  // The file changes between the two showings; the dialog must keep the first table and size, as a
  // program loads its preferences once.
  Settings("TotalAutoFill=2\r\nAF1=Name, Bob\r\nAF2=City, York\r\nFontSize=9\r\n");
  ShowPreferences(program, program);
  EXPECT_THAT(Table(), ElementsAre("Name, Ann"));
  EXPECT_EQ(C("FontSizeList").listIndex, 0);
}

TEST_F(Prefs, AddTrimsBothPartsAndClearsTheBoxes) {
  EnsurePrefsLoaded(program, program);
  Type("  Name ", " Ann  ");
  PrefsAdd(program);
  // The same name twice is allowed: the second entry is added and the first is not replaced.
  Type("Name", "Bob");
  PrefsAdd(program);
  EXPECT_THAT(Table(), ElementsAre("Name, Ann", "Name, Bob"));
  EXPECT_EQ(C("FieldNameBox").text, "");
  EXPECT_EQ(C("FieldValueBox").text, "");
  EXPECT_TRUE(FocusOn("FieldNameBox"));
}

TEST_F(Prefs, EmptyEntryIsStoredAsCommaAndLoadsAsComma) {
  Settings("");
  EnsurePrefsLoaded(program, program);
  // Both boxes are empty, so the entry is just the separator, a comma and a blank.
  PrefsAdd(program);
  EXPECT_THAT(Table(), ElementsAre(", "));
  PrefsOk(program, program);
  // The blank after the comma does not survive the trip through the file, so the next run lists
  // "," where this one had ", ".
  EXPECT_EQ(ReadSetting(program, "AF1"), ",");
  EXPECT_EQ(ReadSetting(program, "TotalAutoFill"), "1");

  // A second program is needed because the first has loaded its preferences already and would not
  // read the file again.
  TestProgram next;  // the next run
  next.folder.Write("QUORVANE.INI", t.folder.Read("QUORVANE.INI"));
  EnsurePrefsLoaded(next.program, next.program);
  EXPECT_THAT(next.program.prefsWindow[PrefsControl::AutoFillList].items, ElementsAre(","));
}

TEST_F(Prefs, OkWritesEveryEntryAndTheCount) {
  Settings("TotalAutoFill=3\r\nAF1=a, 1\r\nAF2=b, 2\r\nAF3=c, 3\r\n");
  EnsurePrefsLoaded(program, program);
  Select(0);
  PrefsRemove(program);
  PrefsOk(program, program);
  EXPECT_EQ(ReadSetting(program, "TotalAutoFill"), "2");
  // Entries are numbered afresh from 1 in table order, so with the first one removed, the former
  // AF2 is written as AF1.
  EXPECT_EQ(ReadSetting(program, "AF1"), "b, 2");
  EXPECT_EQ(ReadSetting(program, "AF2"), "c, 3");
  EXPECT_EQ(ReadSetting(program, "FormTitle"), "") << "only the Settings section is written";
}

TEST_F(Prefs, AFailedSaveIsToldAndTheDialogStays) {
  Settings("TotalAutoFill=0\r\n");
  EnsurePrefsLoaded(program, program);
  dialog.visible = true;
  Type("Name", "Ann");
  PrefsAdd(program);
  // A folder in the settings file's place cannot be replaced, not even by root.
  std::filesystem::remove(t.folder.File("QUORVANE.INI"));
  // The file has to be gone before a folder can take its name.
  std::filesystem::create_directories(t.folder.File("QUORVANE.INI/x"));
  PrefsOk(program, program);
  // The end of the message is the system's own text for the error, so the expected wording depends
  // on the platform.
  EXPECT_THAT(t.ui.messages, ElementsAre("Your preferences could not be saved due to Is a directory."));
  EXPECT_TRUE(dialog.visible);
  // The table must outlast the failure, or the second OK below would have nothing to save.
  EXPECT_THAT(Table(), ElementsAre("Name, Ann"));

  // Once the file can be written, OK saves and closes as usual.
  std::filesystem::remove_all(t.folder.File("QUORVANE.INI"));
  PrefsOk(program, program);
  // Still the one message from the failed attempt; a successful save adds none.
  EXPECT_EQ(t.ui.messages.size(), 1u);
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(ReadSetting(program, "AF1"), "Name, Ann");
}

TEST_F(Prefs, OkWithEmptyListWritesZero) {
  Settings("");
  EnsurePrefsLoaded(program, program);
  PrefsOk(program, program);
  EXPECT_EQ(ReadSetting(program, "TotalAutoFill"), "0");
  // With no entries there must be no numbered key at all, not even an empty AF1.
  EXPECT_EQ(t.folder.Read("QUORVANE.INI").find("AF1"), std::string::npos);
}

TEST_F(Prefs, ReplaceMovesTheEntryToTheEnd) {
  Settings("TotalAutoFill=3\r\nAF1=a, 1\r\nAF2=b, 2\r\nAF3=c, 3\r\n");
  EnsurePrefsLoaded(program, program);
  Select(1);
  EXPECT_EQ(C("FieldNameBox").text, "b");
  EXPECT_EQ(C("FieldValueBox").text, "2");
  C("FieldValueBox").text = "22";
  // Replacing takes the selected entry out and appends the boxes' text, so b moves from second
  // place to last.
  PrefsReplace(program);
  EXPECT_THAT(Table(), ElementsAre("a, 1", "c, 3", "b, 22"));
  EXPECT_EQ(C("FieldNameBox").text, "");
  EXPECT_TRUE(FocusOn("FieldNameBox"));
}

TEST_F(Prefs, RemoveAndReplaceWithoutSelectionOnlyMoveTheFocus) {
  Settings("TotalAutoFill=1\r\nAF1=a, 1\r\n");
  EnsurePrefsLoaded(program, program);
  Type("kept", "too");
  // With nothing selected, both handlers must leave the table and the typed text alone and show no
  // message.
  PrefsRemove(program);
  PrefsReplace(program);
  EXPECT_THAT(Table(), ElementsAre("a, 1"));
  EXPECT_EQ(C("FieldNameBox").text, "kept");
  EXPECT_EQ(C("FieldValueBox").text, "too");
  EXPECT_TRUE(FocusOn("FieldNameBox"));
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(Prefs, RemoveTakesTheSelectedEntryAndEmptiesTheBoxes) {
  Settings("TotalAutoFill=2\r\nAF1=a, 1\r\nAF2=b, 2\r\n");
  EnsurePrefsLoaded(program, program);
  Select(1);
  PrefsRemove(program);
  EXPECT_THAT(Table(), ElementsAre("a, 1"));
  // Selecting had filled the boxes with b and 2; removing the entry has to clear them as well.
  EXPECT_EQ(C("FieldNameBox").text, "");
  EXPECT_EQ(C("FieldValueBox").text, "");
}

TEST_F(Prefs, SelectingSplitsAtCommas) {
  Settings("TotalAutoFill=3\r\nAF1=City, Leeds, West Yorkshire\r\nAF2=NoComma\r\nAF3=Last,\r\n");
  EnsurePrefsLoaded(program, program);
  Select(0);
  EXPECT_EQ(C("FieldNameBox").text, "City");
  // The value box takes the text between the first and second comma, so "West Yorkshire" is not
  // shown.
  EXPECT_EQ(C("FieldValueBox").text, "Leeds");
  Select(1);
  EXPECT_EQ(C("FieldNameBox").text, "NoComma");
  // An entry without a comma has a single part, which goes into both boxes.
  EXPECT_EQ(C("FieldValueBox").text, "NoComma");
  Select(2);
  EXPECT_EQ(C("FieldNameBox").text, "Last");
  EXPECT_EQ(C("FieldValueBox").text, "");
  // -1 means that no control has been given the focus: the dialog was loaded but not shown, and
  // selecting moved nothing.
  EXPECT_EQ(dialog.activeControl, -1) << "the focus stays on the list";
}

TEST_F(Prefs, EntryWithCommaInValueIsStoredWhole) {
  Settings("");
  EnsurePrefsLoaded(program, program);
  Type("City", "Leeds, West Yorkshire");
  PrefsAdd(program);
  PrefsOk(program, program);
  // The separator is itself a comma, yet the line in the file keeps the value's own comma and all
  // that follows it.
  EXPECT_EQ(ReadSetting(program, "AF1"), "City, Leeds, West Yorkshire");
}

TEST_F(Prefs, CancelPutsBackWhatWasShownAndWritesNothing) {
  Settings("FontSize=10\r\nTotalAutoFill=1\r\nAF1=Name, Ada\r\n");
  const std::string before = t.folder.Read("QUORVANE.INI");
  ShowPreferences(program, program);
  Type("Phone", "555");
  PrefsAdd(program);
  // Index 0 is the loaded entry, since the added one went to the end. Cancel therefore has to undo
  // an addition, a removal and a new size.
  Select(0);
  PrefsRemove(program);
  ChooseSize("16");
  PrefsCancel(program);
  EXPECT_FALSE(dialog.visible);
  EXPECT_THAT(Table(), ElementsAre("Name, Ada"));
  EXPECT_EQ(ShownSize(), "10");
  EXPECT_EQ(C("FieldNameBox").text, "");
  EXPECT_EQ(t.folder.Read("QUORVANE.INI"), before);
  // 8 is neither the stored 10 nor the chosen 16: loading and cancelling both leave the main
  // window alone.
  EXPECT_DOUBLE_EQ(program.mainWindow[MainControl::Edit1].fontSize, 8) << "the font size is not applied";
}

// An installed program: the administrator's preferences stand until the user
// keeps their own, and an auto-fill list is read whole from one file.
TEST(PrefsInstalled, TheAdministratorsPreferencesStandUntilTheUserKeepsTheirOwn) {
  TestProgram t;
  t.Install();
  const std::string admin =
      "[Settings]\r\nFontSize=10\r\nTotalAutoFill=2\r\nAF1=Department, IT\r\nAF2=Site, Leeds\r\n";
  t.folder.Write("etc/xdg/quorvane/QUORVANE.INI", admin);
  std::filesystem::create_directories(t.program.folders.settings);

  // Loaded while the user has no settings file, so the dialog holds the administrator's list. The
  // file written for the user further down does not change it.
  EnsurePrefsLoaded(t.program, t.program);
  Window& dialog = t.program.prefsWindow;
  EXPECT_THAT(Named(dialog, "AutoFillList").items, ElementsAre("Department, IT", "Site, Leeds"));
  EXPECT_EQ(Named(dialog, "FontSizeList").text, "10");

  // The user's own list of two with its second entry missing takes none of the
  // administrator's entries.
  TestProgram own;
  // Shares the folders of the first program but has loaded nothing, so it reads the files as they
  // stand now.
  own.program.programFolder = t.program.programFolder;
  own.program.folders = t.program.folders;
  t.folder.Write("home/.config/quorvane/QUORVANE.INI", "[Settings]\r\nTotalAutoFill=2\r\nAF1=Name, Ada\r\n");
  // The count comes from the user's file, so AF2 is looked for there alone. Falling back for each
  // key would have added "Site, Leeds".
  EXPECT_THAT(AutoFillEntries(own.program), ElementsAre("Name, Ada"));

  // OK keeps the choices in the user's file; the administrator's stays as it was.
  std::vector<std::string>& sizes = Named(dialog, "FontSizeList").items;
  // find returns end() when "11" is not offered, and the index would then lie one past the last
  // entry.
  Named(dialog, "FontSizeList").listIndex =
      static_cast<int>(std::find(sizes.begin(), sizes.end(), "11") - sizes.begin());
  PrefsOk(t.program, t.program);
  EXPECT_EQ(t.folder.Read("etc/xdg/quorvane/QUORVANE.INI"), admin);
  const std::string user = t.folder.File("home/.config/quorvane/QUORVANE.INI");
  EXPECT_EQ(ProfileRead(user, "Settings", "FontSize"), "11");
  // OK writes the whole table from the dialog, so the administrator's second entry is now in the
  // user's file, which held only AF1 before.
  EXPECT_EQ(ProfileRead(user, "Settings", "AF2"), "Site, Leeds");
  // From here on the user's layer supplies the font size, although the administrator's file still
  // names 10.
  EXPECT_EQ(FindSetting(t.program, setting::kFontSize).source, SettingSource::User);
}

}  // namespace
}  // namespace qv::test
