// Which file's Script section is the default form of an installed program: the
// shipped (or an administrator's) form, unless the user's settings file holds a
// form of its own; an unchanged copy of a shipped form is not one.
#include "store/DefaultForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/Profile.h"
#include "store/Settings.h"
#include "support/BundledForm.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// The text keeps its carriage returns: rows below replace pieces that contain "\r\n" and depend on
// finding them.
std::string Bundled() { return ExampleFile("QUORVANE.INI"); }

// The bundled form as it ships is one of the editions known: when it changes, the
// edition before is then known too, and a user's copy of it is taken as a copy.
TEST(ShippedFormEditions, HoldTheBundledFormAsItShipsNow) {
  const std::string edition = FormEdition(Bundled());
  // An empty edition means that no form was found in the text; stopping here keeps that from being
  // reported as an edition absent from the table.
  ASSERT_FALSE(edition.empty());
  // Held in a local so that begin() and end() below belong to the same object.
  const auto editions = ShippedFormEditions();
  EXPECT_NE(std::find(editions.begin(), editions.end(), edition), editions.end())
      << "add the bundled form's new edition " << edition << " to the table in store/DefaultForm.cpp";
}

struct EditionCase {
  const char* name;
  std::string text;
  bool same;  // the bundled form's edition; else another (or none, when `none`)
  // Tested before `same`, which therefore has no effect in a row that sets this.
  bool none = false;
};
void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.name; }

class FormEditions : public ::testing::TestWithParam<EditionCase> {};

TEST_P(FormEditions, TellACopyFromAChangedForm) {
  const EditionCase& c = GetParam();
  const std::string edition = FormEdition(c.text);
  if (c.none) {
    // The empty string is the answer for a text without a form, whether the Script section is
    // absent or holds comments alone.
    EXPECT_EQ(edition, "");
  } else if (c.same) {
    EXPECT_EQ(edition, FormEdition(Bundled()));
  } else {
    EXPECT_NE(edition, FormEdition(Bundled()));
    // Without this check a text that gave no edition at all would pass as a changed form.
    EXPECT_NE(edition, "");
  }
}

std::string WithoutCarriageReturns(std::string text) {
  // remove() only moves the kept characters to the front and returns the new end; erase() then
  // cuts off what is left over.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// The rows draw the line between a copy and a changed form. Preferences appended without a section
// header of their own, other comments above the section and other line ends leave the edition as
// it is. A changed value, an added key or a comment inside the section gives another one.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormEditions,
    ::testing::Values(
        EditionCase{"as shipped", Bundled(), true},
        EditionCase{"with the user's preferences written after it",
                    Bundled() + "FontSize=11\r\nTotalAutoFill=1\r\nAF1=Name, Ada\r\n[Mail]\r\nTransport=SMTP",
                    true},
        EditionCase{"with its comments above the section changed", Replaced(Bundled(), "IT service", "an"),
                    true},
        EditionCase{"with line feeds alone", WithoutCarriageReturns(Bundled()), true},
        EditionCase{"with a value changed", Replaced(Bundled(), "Alias=Service Desk", "Alias=Help Desk"),
                    false},
        EditionCase{"with a key added", Replaced(Bundled(), "[Script]\r\n", "[Script]\r\nReview=Yes\r\n"),
                    false},
        EditionCase{"with a comment added inside it",
                    Replaced(Bundled(), "TotalPages=7\r\n", "TotalPages=7\r\n; mine\r\n"), false},
        EditionCase{"without a Script section", "[Settings]\r\nFontSize=11\r\n", false, true},
        EditionCase{"with a Script section of comments alone", "[Script]\r\n; nothing yet\r\n[Settings]\r\n",
                    false, true}),
    ByName());

// An installed program with a home, an administrator's folder and a shipped folder
// of its own.
struct Installed {
  TestProgram t;
  std::string user, admin, shipped;

  Installed() {
    t.Install();
    // All three paths are relative to the test's folder, the way Write and Read take them; File
    // turns one into the full path that the program reports.
    user = "home/.config/quorvane/QUORVANE.INI";
    admin = "etc/xdg/quorvane/QUORVANE.INI";
    shipped = "usr/share/quorvane/QUORVANE.INI";
  }
};

// Stands for a later release. A user's copy of the bundled form differs from it, so such a copy
// can be recognised only by the editions known, not by comparing it with the shipped file.
const std::string kNewEdition = Replaced(Bundled(), "FormTitle=IT Service Request", "FormTitle=IT Requests");
// No shipped form has this text, so it counts as a copy only where its edition is recorded in the
// user's file.
const std::string kOwnForm = "[Script]\r\nFormTitle=Mine\r\n";
const std::string kAdminForm = "[Script]\r\nFormTitle=Site form\r\n";

struct ChoiceCase {
  const char* name;
  const char* user;  // nullptr: no such file
  const char* admin;
  const char* shipped;
  SettingSource source;
  // Independent of the source: when the shipped form is missing, the user's file is the source and
  // still an unchanged copy.
  bool unchangedCopy;
  const char* reason;  // the start of it
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// The texts by name, so that the rows read as what they hold.
const std::map<std::string, std::string>& Texts() {
  // Built at the first call, from a test body, when the constants above are already set. The last
  // two entries record the same edition, that of kOwnForm: in the first it still matches the
  // Script section beside it, in the second the title was edited afterwards and it no longer does.
  static const std::map<std::string, std::string> texts{
      {"bundled", Bundled()},
      {"new edition", kNewEdition},
      {"own form", kOwnForm},
      {"admin form", kAdminForm},
      {"values alone", "[Settings]\r\nFontSize=11\r\n[Mail]\r\nTransport=SMTP\r\n"},
      {"changed copy", Replaced(Bundled(), "Alias=Service Desk", "Alias=Help Desk")},
      {"admin values", "[Mail]\r\nServer=smtps://site\r\n"},
      {"recorded own", kOwnForm + "[Settings]\r\nCopiedFormEdition=" + FormEdition(kOwnForm) + "\r\n"},
      {"changed after record", "[Script]\r\nFormTitle=Mine, edited\r\n[Settings]\r\nCopiedFormEdition=" +
                                   FormEdition(kOwnForm) + "\r\n"},
  };
  return texts;
}

class DefaultFormChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DefaultFormChoice, ReadsTheUsersFormOnlyWhenItIsTheirOwn) {
  const ChoiceCase& c = GetParam();
  Installed in;
  const std::pair<const char*, std::string> files[] = {
      {c.user, in.user}, {c.admin, in.admin}, {c.shipped, in.shipped}};
  // at() throws for a name that Texts() does not hold, so a misspelt row fails instead of writing
  // an empty file.
  for (const auto& [text, path] : files)
    if (text) in.t.folder.Write(path, Texts().at(text));
  const std::string userBefore = c.user ? Texts().at(c.user) : "";

  // Asked before settling, while the files are still as written above; settling may add a record
  // to the user's file.
  const DefaultForm form = ChooseDefaultForm(in.t.program.folders, in.t.program.programFolder);
  const std::string expected = c.source == SettingSource::User            ? in.user
                               : c.source == SettingSource::Administrator ? in.admin
                                                                          : in.shipped;
  EXPECT_EQ(form.file, in.t.folder.File(expected));
  // Compared by name so that a failure shows words.
  EXPECT_EQ(SettingSourceName(form.source), SettingSourceName(c.source));
  // The field holds the edition of the copy and is empty when the user's form is no copy.
  EXPECT_EQ(form.unchangedCopy.empty(), !c.unchangedCopy);
  // rfind() from position 0 can match only at the very start, so this tests for a prefix; the rest
  // of the reason is free to vary.
  EXPECT_EQ(form.reason.rfind(c.reason, 0), 0u) << form.reason;

  // Settling it for the run notes an unchanged copy's edition in the user's file,
  // and changes nothing else of it.
  SettleDefaultForm(in.t.program);
  // Settling must arrive at the same file as the choice above, even when it has written to the
  // user's file.
  EXPECT_EQ(DefaultFormFile(in.t.program), form.file);
  if (!c.user) return;
  const std::string after = in.t.folder.Read(in.user);
  const std::string recorded = ProfileRead(in.t.folder.File(in.user), "Settings", "CopiedFormEdition");
  // A copy that carries a record already, as in "recorded own", takes the other branch: its file
  // must stay the same to the byte.
  if (c.unchangedCopy && userBefore.find("CopiedFormEdition") == std::string::npos) {
    EXPECT_EQ(recorded, form.unchangedCopy);
    // The old text must still be the beginning of the file, so the record may only be added after
    // it.
    EXPECT_EQ(after.substr(0, userBefore.size()), userBefore) << "the copy is kept as it was";
  } else {
    EXPECT_EQ(after, userBefore);
  }
}

// Taken together the rows give the order: the user's own form, then an administrator's file if it
// has a Script section, then the shipped form, and last an unchanged copy when there is nothing
// else. An administrator's file with other values alone is passed over.
INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultFormChoice,
    ::testing::Values(
        ChoiceCase{"no settings file of the user's", nullptr, nullptr, "new edition", SettingSource::Shipped,
                   false, "the user's settings file holds no [Script] section"},
        ChoiceCase{"the user's values alone", "values alone", "admin values", "new edition",
                   SettingSource::Shipped, false, "the user's settings file holds no [Script] section"},
        ChoiceCase{"an unchanged copy of the shipped form", "bundled", nullptr, "bundled",
                   SettingSource::Shipped, true, "the user's [Script] section is a copy of a shipped form"},
        ChoiceCase{"an unchanged copy of an edition shipped before", "bundled", nullptr, "new edition",
                   SettingSource::Shipped, true, "the user's [Script] section is a copy of a shipped form"},
        ChoiceCase{"a copy the user changed", "changed copy", nullptr, "new edition", SettingSource::User,
                   false, "the user's [Script] section is none of the forms Quorvane has shipped"},
        ChoiceCase{"a copy that is still the edition recorded", "recorded own", nullptr, "new edition",
                   SettingSource::Shipped, true, "the user's [Script] section is a copy"},
        ChoiceCase{"a copy changed after its edition was recorded", "changed after record", nullptr,
                   "new edition", SettingSource::User, false,
                   "the user's [Script] section was changed after it was copied"},
        ChoiceCase{"the administrator's form over the shipped one", "values alone", "admin form",
                   "new edition", SettingSource::Administrator, false,
                   "the user's settings file holds no [Script] section"},
        ChoiceCase{"an unchanged copy gives way to the administrator's form", "bundled", "admin form",
                   "new edition", SettingSource::Administrator, true,
                   "the user's [Script] section is a copy"},
        ChoiceCase{"the user's own form over the administrator's", "own form", "admin form", "new edition",
                   SettingSource::User, false, "the user's [Script] section is none"},
        ChoiceCase{"the administrator's values alone leave the shipped form", nullptr, "admin values",
                   "bundled", SettingSource::Shipped, false,
                   "the user's settings file holds no [Script] section"},
        ChoiceCase{"a copy stands in for a shipped form that is missing", "bundled", nullptr, nullptr,
                   SettingSource::User, true, "the shipped form is missing"}),
    ByName());

// A portable program keeps its form where it keeps everything: beside it.
TEST(DefaultFormPortable, IsTheSettingsFileBesideTheProgram) {
  TestProgram t;
  t.WriteSettings("FormTitle=Beside");
  t.program.folders = ChooseProgramFolders(t.folder.path());
  // If the folders were not portable, the checks below would be about an installed program.
  ASSERT_TRUE(t.program.folders.portable);
  SettleDefaultForm(t.program);
  EXPECT_EQ(DefaultFormFile(t.program), t.folder.File("QUORVANE.INI"));
  // Nothing is added to the file here, not even a CopiedFormEdition line.
  EXPECT_EQ(t.folder.Read("QUORVANE.INI"), "[Script]\r\nFormTitle=Beside\r\n");
}

}  // namespace
}  // namespace qv::test
