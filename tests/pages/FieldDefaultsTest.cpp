// Starting values: F<n>DEFAULT<k> with the words in braces it may name, behind
// stored values and auto-fill.
#include "PagesFixture.h"

namespace qv::test {
namespace {

// One text with words in braces and what it must become. The name becomes part of the test's name,
// so GoogleTest needs it unique and made of letters, digits and underscores.
struct ExpandCase {
  std::string name, written, expected;
};
// GoogleTest finds this function through the namespace of ExpandCase, so the two must stay
// together. A failure then prints the name of the case.
void PrintTo(const ExpandCase& c, std::ostream* os) { *os << c.name; }

class DefaultWordsExpand : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(DefaultWordsExpand, ReplacesOnlyTheKnownWords) {
  // The order is login, full name, today, host name. The four values differ, so a word replaced by
  // the wrong one fails the EveryWord case.
  const DefaultWords words{"ann", "Ann Smith", "2027-01-31", "desk-7"};
  EXPECT_EQ(ExpandDefault(GetParam().written, words), GetParam().expected);
}

// Letter case counts, so {Login} is left alone while {login} becomes "ann". Text that is no known
// word keeps its braces.
INSTANTIATE_TEST_SUITE_P(
    Defaults, DefaultWordsExpand,
    ::testing::Values(ExpandCase{"PlainText", "Leeds, West Yorkshire", "Leeds, West Yorkshire"},
                      ExpandCase{"EveryWord", "{fullname} ({login}) on {hostname}, {today}",
                                 "Ann Smith (ann) on desk-7, 2027-01-31"},
                      ExpandCase{"WordsSideBySide", "{today}{login}", "2027-01-31ann"},
                      ExpandCase{"UnknownWordAsWritten", "{user} {Login}", "{user} {Login}"},
                      ExpandCase{"UnclosedBraceAsWritten", "{login", "{login"}),
    [](const ::testing::TestParamInfo<ExpandCase>& info) { return info.param.name; });

TEST(DefaultWords, TodayComesFromTheClockAndTheFullNameNeverStaysEmpty) {
  FixedClock clock;
  std::tm day{};
  // tm_year counts from 1900 and tm_mon from 0, so month 1 is February.
  day.tm_year = 2027 - 1900;
  day.tm_mon = 1;
  day.tm_mday = 29;  // not a leap year: mktime makes it 1 March
  // Noon keeps the date the same even if daylight saving moves the time by an hour.
  day.tm_hour = 12;
  clock.now = std::chrono::system_clock::from_time_t(std::mktime(&day));
  const DefaultWords words = DefaultWords::OfThisUser(&clock);
  EXPECT_EQ(words.today, "2027-03-01");
  // Both names depend on the account running the test, so only their presence can be checked.
  EXPECT_FALSE(words.login.empty());
  EXPECT_FALSE(words.fullName.empty());
}

class FieldDefaults : public PagesFixture {};

TEST_F(FieldDefaults, TextFieldsAndListsStartAtTheirValues) {
  // The number after DEFAULT counts the fields of the page. Field 1 of page 2 has no such key and
  // stays empty.
  Start(3,
        "F2FIELD=EDITS\r\nF2SWITCH=1,2,3\r\nF2LABELS=Name,Town,Note\r\n"
        "F2DEFAULT2=Leeds, West Yorkshire\r\nF2DEFAULT3={login}\r\n"
        "F3FIELD=EDITLISTS\r\nF3SWITCH=1,2\r\nF3LABELS=Colour,Size\r\nF3LIST1=Red,Green\r\nF3LIST2=S,M\r\n"
        "F3DEFAULT1=Green\r\nF3DEFAULT2=XL\r\n");
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit1).text, "");
  EXPECT_EQ(M(MainControl::Edit2).text, "Leeds, West Yorkshire") << "commas belong to the value";
  // The login differs from machine to machine, so the expected text is asked of the same source.
  EXPECT_EQ(M(MainControl::Edit3).text, DefaultWords::OfThisUser(program.clock).login);
  ShowPage(3);
  EXPECT_EQ(M(EditListField(1)).text, "Green");
  // The text alone would not show that the entry is selected. With an index of -1, at() throws and
  // the test fails instead of reading outside the list.
  EXPECT_EQ(M(EditListField(1)).items.at(M(EditListField(1)).listIndex), "Green") << "the entry is chosen";
  EXPECT_EQ(M(EditListField(2)).listIndex, -1);
  EXPECT_EQ(M(EditListField(2)).text, "XL") << "a list the user may type in takes it as typed";
}

TEST_F(FieldDefaults, AChoiceOnlyListTakesOnlyAnEntryItHolds) {
  Start(2,
        "F2FIELD=LISTS\r\nF2SWITCH=1,2\r\nF2LABELS=Colour,Size\r\nF2LIST1=Red,Green\r\nF2LIST2=S,M\r\n"
        "F2DEFAULT1=Red\r\nF2DEFAULT2=XL\r\n");
  ShowPage(2);
  EXPECT_EQ(M(ListField(1)).text, "Red");
  // Index 0 is the N/A entry in front of the list's own, so Red and Green follow at 1 and 2.
  EXPECT_EQ(M(ListField(2)).listIndex, 0) << "no such entry: the list stays on N/A";
}

TEST_F(FieldDefaults, StoredValuesAndAutoFillWinAndADeletedValueStaysDeleted) {
  // Name has both a starting value and an auto-fill entry, Town only a starting value, so one page
  // shows the order of the two sources.
  t.WriteSettings(TestForm(3,
                           "F2FIELD=EDITS\r\nF2SWITCH=1,2\r\nF2LABELS=Name,Town\r\n"
                           "F2DEFAULT1=Somebody\r\nF2DEFAULT2=Leeds\r\n"),
                  "[Settings]\r\nTotalAutoFill=1\r\nAF1=Name, Ann\r\n");
  t.folder.Write("SCRATCH1.TXT", "");
  program.pageCount = 3;
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit1).text, "Ann") << "auto-fill comes first";
  EXPECT_EQ(M(MainControl::Edit2).text, "Leeds");
  M(MainControl::Edit2).text = "";  // the user deletes the starting value
  // The empty text has to reach the store: without a stored value, page 2 would start at Leeds
  // again.
  ASSERT_TRUE(SavePage(program));
  ShowPage(3);
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit2).text, "");
}

TEST_F(FieldDefaults, APageShowingOnlyItsStartingValuesHoldsNothingToLose) {
  Start(3, "F2FIELD=SCROLL, Notes\r\nF2SWITCH=1\r\nF2LABELS=Notes\r\nF2DEFAULT1=Asked on {today}\r\n");
  MarkPageShown(program);
  ShowPage(2);
  // The page is marked after its starting value has been filled in, so that text belongs to the
  // page as shown and not to what the user entered.
  MarkPageShown(program);
  EXPECT_EQ(M(MainControl::Notes).text, "Asked on " + DefaultWords::OfThisUser(program.clock).today);
  EXPECT_FALSE(HasUnsentEntries(program)) << "nothing typed: no question before a fresh form";
}

}  // namespace
}  // namespace qv::test
