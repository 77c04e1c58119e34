/*
 * Checks which script file is in force, how its values are read, and that a kept parse never hides
 * a change to the file. The program's scriptFile, commandLine and settings file are the inputs,
 * and most tests change one of them and ask for a value again. A hold is the exception, as it
 * fixes the script for one program while it lives. The rest covers list items, file and picture
 * paths, and values translated for the user's languages.
 */
#include "store/Script.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/FileOps.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

using test::TestProgram;

// Each step sets one more source and leaves the others in place, so the answer shows which one
// wins. Blanks around scriptFile are trimmed, and one of blanks alone counts as not set, which
// brings the command line back.
TEST(ActiveScript, SettingsFileThenCommandLineThenOpenedForm) {
  TestProgram t;
  t.WriteSettings("FormTitle=Default");
  std::string other = t.WriteScript("other.qvm", "FormTitle=From command line");
  std::string opened = t.WriteScript("opened.qvm", "FormTitle=Opened");

  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "Default");
  t.program.commandLine = other;
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "From command line");
  t.program.scriptFile = "  " + opened + "  ";
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "Opened");
  t.program.scriptFile = "   ";
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "From command line");
}

// The parsed script is kept between steps; no edit may be missed, however it is made.
TEST(ScriptCache, AnEditOfTheSameSizeAndTimeIsSeen) {
  TestProgram t;
  t.WriteSettings("FormTitle=Form AAAA");
  const std::string file = ActiveScriptFile(t.program);
  ASSERT_EQ(GetScriptValue(t.program, "FormTitle"), "Form AAAA");
  // Edits in quick succession, each within the same time step as the one before.
  std::string shown = "AAAA";
  // The edit needs the text now in the file to replace it, so shown moves along with every round.
  // AAAA returns as the third edit: content that was seen before must be picked up again too.
  for (const char* next : {"BBBB", "CCCC", "AAAA", "DDDD"}) {
    test::EditKeepingSizeAndTime(file, "Form " + shown, std::string("Form ") + next);
    shown = next;
    EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "Form " + shown);
  }
}

// The steps build on each other: the rename puts a different file under the same path, the removal
// must empty the value and not leave the last parse in use, and a file written anew must be found
// again. The last step leaves that file alone and switches to another through scriptFile.
TEST(ScriptCache, AReplacedRemovedOrOtherFileIsSeen) {
  TestProgram t;
  t.WriteSettings("FormTitle=First");
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "First");
  // Saved by writing a new file and renaming it over the old one.
  const std::string file = ActiveScriptFile(t.program);
  const std::string fresh = t.folder.Write("new.ini", "[Script]\r\nFormTitle=Second\r\n");
  ASSERT_EQ(std::rename(fresh.c_str(), file.c_str()), 0);
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "Second");
  ASSERT_TRUE(RemoveFile(file));
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "");
  t.folder.Write("QUORVANE.INI", "[Script]\r\nFormTitle=Third\r\n");
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "Third");
  t.program.scriptFile = t.WriteScript("other.qvm", "FormTitle=Other");
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "Other");
}

TEST(ScriptCache, AHoldKeepsTheScriptOfItsStepOnly) {
  TestProgram t;
  t.WriteSettings("FormTitle=Before");
  const std::string file = ActiveScriptFile(t.program);
  TestProgram other;  // another form session on the same file
  other.program.scriptFile = file;
  // This read gives the second program a parse of its own before the edit, so it has something
  // outdated to notice later.
  EXPECT_EQ(GetScriptValue(other.program, "FormTitle"), "Before");
  {
    // The hold lasts until the closing brace, so it needs a name; an unnamed one would end on this
    // very line. Before and During are both six letters long, which keeps the file's size the
    // same.
    const ScriptHold step(t.program);
    test::EditKeepingSizeAndTime(file, "Before", "During");
    EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "Before");
    EXPECT_EQ(GetScriptValue(other.program, "FormTitle"), "During") << "a hold is its own session's";
  }
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "During");
}

// Unlike scriptFile, the command line is not cleaned up: one trailing blank is enough to name a
// different file, and a file that is not there reads as empty.
TEST(ActiveScript, CommandLineIsTakenAsGiven) {
  TestProgram t;
  std::string path = t.WriteScript("form.qvm", "FormTitle=X");
  t.program.commandLine = "\"" + path + "\"";  // quotes are kept: no such file
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "");
  t.program.commandLine = path + " ";  // not trimmed either
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "");
}

// An empty key and a missing one both read as an empty string, so a caller cannot tell them apart
// by the value.
TEST(ActiveScript, ValuesAreTrimmedAndMissingOnesEmpty) {
  TestProgram t;
  t.WriteSettings("I1=   Welcome.   \r\nAlias=");
  EXPECT_EQ(GetScriptValue(t.program, "I1"), "Welcome.");
  EXPECT_EQ(GetScriptValue(t.program, "Alias"), "");
  EXPECT_EQ(GetScriptValue(t.program, "TotalPages"), "");
}

// The item number n counts from 1.
struct ListCase {
  const char* text;
  int n;
  const char* expected;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << '"' << c.text << "\" item " << c.n; }
class ListItemTest : public testing::TestWithParam<ListCase> {};
TEST_P(ListItemTest, Item) { EXPECT_EQ(ListItem(GetParam().text, GetParam().n), GetParam().expected); }
// Past the end the last item is repeated, so item 5 of "a, b ,c" is c. A trailing comma makes an
// empty last item, which is why item 4 of "a,b," is empty and not b. Numbers below 1 give an empty
// string. The row's index goes into the test name because the same text appears in several rows.
INSTANTIATE_TEST_SUITE_P(Cases, ListItemTest,
                         testing::Values(ListCase{"a, b ,c", 1, "a"}, ListCase{"a, b ,c", 2, "b"},
                                         ListCase{"a, b ,c", 3, "c"}, ListCase{"a, b ,c", 4, "c"},
                                         ListCase{"a, b ,c", 5, "c"}, ListCase{"a,,c", 2, ""},
                                         ListCase{"a,b,", 3, ""}, ListCase{"a,b,", 4, ""},
                                         ListCase{"", 1, ""}, ListCase{"", 7, ""},
                                         ListCase{"whole", 1, "whole"}, ListCase{"whole", 2, "whole"},
                                         ListCase{"a,b", 0, ""}, ListCase{"a,b", -1, ""}),
                         [](const auto& info) { return test::RowName(info.index, info.param.text); });

// Only a file with at least one byte counts; a folder does not, although its path exists.
TEST(FileExistsTest, EmptyAndMissingFilesDoNotCount) {
  test::TempFolder f;
  EXPECT_FALSE(FileExists(f.Write("empty", "")));
  EXPECT_FALSE(FileExists(f.File("missing")));
  EXPECT_FALSE(FileExists(f.path()));
  EXPECT_TRUE(FileExists(f.Write("one", "x")));
}

// The separator is added only where the folder does not end in one, so the root gives
// /QUORVANE.INI without a double slash.
TEST(ProgramFolder, FileNamesGetOneSeparator) {
  Program p;
  p.programFolder = "/";
  EXPECT_EQ(ProgramFile(p, "QUORVANE.INI"), "/QUORVANE.INI");
  p.programFolder = "/opt/quorvane";
  EXPECT_EQ(ProgramFile(p, "SCRATCH1.TXT"), "/opt/quorvane/SCRATCH1.TXT");
  p.programFolder = "/opt/quorvane/";
  EXPECT_EQ(ProgramFile(p, "SCRATCH1.TXT"), "/opt/quorvane/SCRATCH1.TXT");
}

// Backslashes in a picture's name are read as folder separators. A relative name starts from the
// folder of the script in force, so switching to forms/form.qvm moves title.bmp into forms; an
// absolute path is left alone.
TEST(PicturePaths, RelativeToTheScriptFolderWithBackslashes) {
  TestProgram t;
  t.WriteSettings("FormTitle=X");
  EXPECT_EQ(ResolvePicturePath(t.program, "pics\\page.png"), t.folder.File("pics/page.png"));
  EXPECT_EQ(ResolvePicturePath(t.program, "/abs/page.png"), "/abs/page.png");
  std::string script = t.WriteScript("forms/form.qvm", "FormTitle=Y");
  t.program.scriptFile = script;
  EXPECT_EQ(ResolvePicturePath(t.program, "title.bmp"), t.folder.File("forms/title.bmp"));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A translated key is a key of its own: the plain key reads as it always did, and
// the shown value is the first of the user's languages the script gives.
struct ShownCase {
  // The languages are listed in order of preference, and the name becomes the test's name.
  const char* name;
  std::vector<std::string> languages;
  const char* expected;
};
class ShownValueTest : public testing::TestWithParam<ShownCase> {};
TEST_P(ShownValueTest, FirstLanguageTheScriptGivesElseThePlainKey) {
  // I2[fr] is present but empty, and I3 has no translation, so every row must get the plain I3
  // whatever its languages.
  const ProfileSnapshot script = ProfileSnapshot::Parse(
      "[Script]\r\nI2=Who?\r\nI2[de]=Wer?\r\nI2[de-AT]=Wer denn?\r\nI2[fr]=\r\nI3=Plain only\r\n");
  EXPECT_EQ(ScriptValueIn(script, "I2"), "Who?") << "the plain key is not a variant of its twins";
  EXPECT_EQ(ShownScriptValueIn(script, "I2", GetParam().languages), GetParam().expected);
  EXPECT_EQ(ShownScriptValueIn(script, "I3", GetParam().languages), "Plain only");
}
// The script has no I2[de-DE] or I2[de-CH], so those rows reach Wer? through the de that follows
// in their own list. With de-AT the exact match comes first and de is not needed.
INSTANTIATE_TEST_SUITE_P(Languages, ShownValueTest,
                         testing::Values(ShownCase{"German", {"de-DE", "de"}, "Wer?"},
                                         ShownCase{"SwissGermanFallsBackToGerman", {"de-CH", "de"}, "Wer?"},
                                         ShownCase{"AustrianGermanHasItsOwn", {"de-AT", "de"}, "Wer denn?"},
                                         ShownCase{"AnEmptyTranslationIsNone", {"fr"}, "Who?"},
                                         ShownCase{"LaterLanguagesInTheirOrder", {"es", "de"}, "Wer?"},
                                         ShownCase{"NoLanguage", {}, "Who?"}),
                         test::ByName());

// The languages are set after the first read, so they must count at each call and not be fixed
// when the script is parsed. The last line shows that the plain read ignores them.
TEST(ShownValue, ComesFromTheRunsLanguages) {
  TestProgram t;
  t.WriteSettings("FormTitle=Leave\r\nFormTitle[de]=Urlaub\r\n");
  EXPECT_EQ(ShownScriptValue(t.program, "FormTitle"), "Leave");
  t.program.languages = {"de-CH", "de"};
  EXPECT_EQ(ShownScriptValue(t.program, "FormTitle"), "Urlaub");
  EXPECT_EQ(GetScriptValue(t.program, "FormTitle"), "Leave");
}

}  // namespace
}  // namespace qv
