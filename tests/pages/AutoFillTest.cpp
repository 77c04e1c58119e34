// Auto-fill: empty text fields take the Preferences entry of their label.
#include "PagesFixture.h"

#include "shell/Prefs.h"

namespace qv::test {
namespace {

// Tests write a form and its auto-fill entries with Form, then show page 2 and read the field
// texts back, or ask AutoFillValue for one label without showing a page.
class AutoFill : public PagesFixture {
 protected:
  // A form whose page 2 shows text fields with the given labels, and a
  // settings file holding the given auto-fill entries.
  void Form(std::string_view labels, const std::vector<std::string>& entries) {
    // The count comes from the same vector as the AF lines, so the two agree. An empty vector
    // gives TotalAutoFill=0 and no entries.
    std::string extra = "[Settings]\r\nTotalAutoFill=" + std::to_string(entries.size()) + "\r\n";
    // The keys count from 1: entries[0] is written as AF1.
    for (size_t i = 0; i < entries.size(); ++i)
      extra += "AF" + std::to_string(i + 1) + "=" + entries[i] + "\r\n";
    // F2SWITCH names six fields however many labels are given. With the single label "Name" the
    // other five have none, which the test of hidden fields relies on.
    t.WriteSettings(
        TestForm(3, "F2FIELD=EDITS\r\nF2SWITCH=1,2,3,4,5,6\r\nF2LABELS=" + std::string(labels) + "\r\n"),
        extra);
    // The store starts empty, so no stored value takes the place of an entry.
    t.folder.Write("SCRATCH1.TXT", "");
    program.pageCount = 3;
    program.currentPage = 1;
  }
};

TEST_F(AutoFill, MatchesLabelsExactlyAndFirstEntryWins) {
  // Both Name entries fit Edit1, while "name" and "Notes" have no entry at all. The Zip entry is
  // written with blanks on both sides of its label and value to show that they are trimmed.
  Form("Name,name,City,Phone,Notes,Zip",
       {"Name, Ann", "Name, Bob", "City, Leeds, West Yorkshire", "Phone", "  Zip  ,  LS1  "});
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit1).text, "Ann") << "first entry wins";
  EXPECT_EQ(M(MainControl::Edit2).text, "") << "letter case counts";
  EXPECT_EQ(M(MainControl::Edit3).text, "Leeds") << "only the part before a comma in the value";
  EXPECT_EQ(M(MainControl::Edit4).text, "Phone") << "an entry without comma fills its own text";
  EXPECT_EQ(M(MainControl::Edit5).text, "");
  EXPECT_EQ(M(MainControl::Edit6).text, "LS1");
}

// A label shown in German finds the entry of its German words first, then that
// of its plain words.
TEST_F(AutoFill, ATranslatedLabelTakesItsOwnEntryThenThePlainOne) {
  // Edit2 is shown as Telefon, so "0123" must win although Phone has an entry too. Edit3 is shown
  // as Ort, which has no entry, and falls back to that of City.
  Form("Name,Phone,City", {"Telefon, 0123", "Phone, 0999", "City, Leeds", "Name, Ann"});
  std::string settings = t.folder.Read("QUORVANE.INI");
  // The line goes in front of the [Settings] header, so it belongs to the section before it, with
  // the other F2 keys, and not to the settings.
  settings.insert(settings.find("[Settings]"), "F2LABELS[de]=Name,Telefon,Ort\r\n");
  t.folder.Write("QUORVANE.INI", settings);
  program.languages = {"de"};
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit2).text, "0123");
  EXPECT_EQ(M(MainControl::Edit3).text, "Leeds");
  EXPECT_EQ(M(MainControl::Edit1).text, "Ann");
}

TEST_F(AutoFill, RequiredMarkIsNotPartOfTheLabel) {
  // The entry is written without the star, so it is found only if the mark is taken off before the
  // lookup.
  Form("*Name", {"Name, Ann"});
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit1).text, "Ann");
}

TEST_F(AutoFill, StoredValueWinsAndAFieldStoredEmptyIsNotFilledAgain) {
  Form("Name,City", {"Name, Ann", "City, Leeds"});
  ShowPage(2);
  M(MainControl::Edit2).text = "   ";
  // Called on the page as it stands, with no SavePage in between, so the blanks count as a field
  // never filled.
  AutoFillFields(program);
  EXPECT_EQ(M(MainControl::Edit2).text, "Leeds") << "blanks only, never stored: filled";
  M(MainControl::Edit1).text = "Zoe";
  M(MainControl::Edit2).text = "   ";  // the user deleted the filled-in value
  // Saving is what makes the deletion known: the emptied field is now a stored value, and coming
  // back from page 3 must not fill in Leeds again.
  SavePage(program);
  ShowPage(3);
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit1).text, "Zoe");
  EXPECT_EQ(M(MainControl::Edit2).text, "") << "a value the user deleted stays deleted";
}

TEST_F(AutoFill, BlanksOnlyFieldWithoutEntryIsEmptied) {
  Form("Name", {});
  ShowPage(2);
  M(MainControl::Edit1).text = "   ";
  AutoFillFields(program);
  EXPECT_EQ(M(MainControl::Edit1).text, "");
}

TEST_F(AutoFill, HiddenFieldsTakeOnlyAnEntryWithEmptyLabelAndAreNeverStored) {
  // Nothing stands before the comma, so the label of this entry is empty. Only a field without a
  // label can match it.
  Form("Name", {", blank label"});
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit1).text, "") << "labelled Name: no entry";
  ASSERT_FALSE(M(MainControl::Edit3).visible);
  EXPECT_EQ(M(MainControl::Edit3).text, "blank label");
  SavePage(program);
  EXPECT_EQ(ScratchText().find("Page2.29"), std::string::npos);
}

TEST_F(AutoFill, LookupReadsTheSettingsOnceWithoutTheDialog) {
  Form("Name", {"Name, Ann"});
  EXPECT_EQ(AutoFillValue(program, "  Name "), "Ann");
  // The lookup reads the entries by itself; the state of the dialog stays untouched.
  EXPECT_FALSE(program.prefsLoaded);
  EXPECT_FALSE(program.prefsWindow.visible);
  EXPECT_TRUE(t.ui.events.empty());
  // Later changes of the file are not seen in this run.
  t.WriteSettings(TestForm(3, ""), "[Settings]\r\nTotalAutoFill=1\r\nAF1=Name, Bob\r\n");
  EXPECT_EQ(AutoFillValue(program, "Name"), "Ann");
  EXPECT_EQ(AutoFillValue(program, "Nobody"), "");
}

TEST_F(AutoFill, EntriesSavedInTheDialogTakeEffectAtOnce) {
  Form("Name", {});
  // This lookup comes first on purpose: the empty list has been read by now, so the last check
  // passes only if PrefsOk replaces what was read.
  EXPECT_EQ(AutoFillValue(program, "Name"), "");
  ShowPreferences(program, program);
  program.prefsWindow[PrefsControl::FieldNameBox].text = "Name";
  program.prefsWindow[PrefsControl::FieldValueBox].text = "Cy";
  PrefsAdd(program);
  PrefsOk(program, program);
  EXPECT_EQ(AutoFillValue(program, "Name"), "Cy");
}

TEST_F(AutoFill, EntriesOfACancelledDialogAreNotUsed) {
  Form("Name", {"Name, Ann"});
  ShowPreferences(program, program);
  // PrefsRemove is given no entry, so the row to remove has to be chosen in the list beforehand.
  program.prefsWindow[PrefsControl::AutoFillList].listIndex = 0;
  PrefsRemove(program);
  PrefsCancel(program);
  EXPECT_EQ(AutoFillValue(program, "Name"), "Ann");
}

}  // namespace
}  // namespace qv::test
