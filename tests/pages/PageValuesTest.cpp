// SavePage and RestorePage against the scratch store: what each field kind
// stores, in which keys, and that a page comes back as it was left.
#include "PagesFixture.h"
#include "pages/PageParts.h"
#include "support/Commands.h"
#include "support/RowName.h"

#include <functional>

namespace qv::test {
namespace {

// Tests share one path: OnPage2 writes the form and empties the scratch store, the test sets
// controls directly, SavePage stores them, and the checks read the store or the page shown again.
// SavePage fills two sections per page: "Page N" holds raw values for restoring under
// "PageN.<control index>", and "Email Section N" holds the wording for the mail under
// "Item<control index>".
class PageValues : public PagesFixture {
 protected:
  // Shows page 2 of a form whose page 2 has the given keys.
  void OnPage2(std::string_view keys) {
    // Three pages, so that page 3 exists for LeaveAndReturn to move to; the keys given describe
    // page 2 alone.
    Start(3, keys);
    ShowPage(2);
  }
  // Leaves the page and shows it again, as "Next >" and "< Back" would.
  void LeaveAndReturn() {
    // ShowPage does not save, so the save has to come first. What page 2 holds afterwards has come
    // back through the RestorePage call inside ShowPage.
    SavePage(program);
    ShowPage(3);
    ShowPage(2);
  }
};

TEST_F(PageValues, ExampleOrderPageIsStoredExactly) {
  // Labels go with the switched fields by position in the list, not by field number: "Product"
  // belongs to field 1 (index 33) and "Phone", the second label, to field 4 (index 32). Field 2,
  // index 31, stays hidden.
  OnPage2("F2FIELD=EDITS, Order\r\nF2SWITCH=1,4\r\nF2LABELS=Product,Phone\r\n");
  M(MainControl::Edit1).text = "Desk lamp";
  SavePage(program);
  EXPECT_EQ(Scratch("Page 2", "Page2.33"), "Desk lamp");
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "Order");
  EXPECT_EQ(Scratch("Email Section 2", "Item33"), "Product: Desk lamp");
  // A labelled text field left empty still gets its item, the label and colon without a trailing
  // blank.
  EXPECT_EQ(Scratch("Email Section 2", "Item32"), "Phone:");
  const std::string file = ScratchText();
  for (std::string_view line : {"[Page 2]", "Page2.33=Desk lamp", "[Email Section 2]", "Section=Order",
                                "Item33=Product: Desk lamp", "Item32=Phone:"})
    EXPECT_NE(file.find(line), std::string::npos) << line << "\n" << file;
  // The empty Phone field writes its value key empty, so that a phone number
  // stored on an earlier visit would be overwritten; readers take it as missing.
  EXPECT_NE(file.find("Page2.32=\r\n"), std::string::npos) << file;
  EXPECT_EQ(Scratch("Page 2", "Page2.32"), "");
  // These checks search the raw file because a read gives an empty string for an empty key too,
  // and so could not show that the key was never written.
  for (std::string_view absent : {"Item31", "Page2.31", "Item28", "Page2.28"})
    EXPECT_EQ(file.find(absent), std::string::npos) << absent << " belongs to a hidden field";
}

TEST_F(PageValues, ExampleFileText) {
  OnPage2("F2FIELD=EDITS, Order\r\nF2SWITCH=1,4\r\nF2LABELS=Product,Phone\r\n");
  M(MainControl::Edit1).text = "Desk lamp";
  SavePage(program);
  // Comparing the whole text also fixes what single reads cannot see: the page section comes
  // before the mail section, the title before the items, 33 before 32, with CRLF line ends and no
  // blank line between sections.
  EXPECT_EQ(ScratchText(),
            "[Page 2]\r\nPage2.33=Desk lamp\r\nPage2.32=\r\n"
            "[Email Section 2]\r\nSection=Order\r\nItem33=Product: Desk lamp\r\nItem32=Phone:\r\n");
}

TEST_F(PageValues, TextFieldsRoundTripAndBlanksAreTrimmed) {
  OnPage2("F2FIELD=EDITS, Contact\r\nF2SWITCH=1,2,3,4,5,6\r\nF2LABELS=A,B,C,D,E,F\r\n");
  const char* values[] = {"one", "  two  ", "three", "four", "five", "six"};
  for (int k = 1; k <= 6; ++k) M(EditField(k)).text = values[k - 1];
  LeaveAndReturn();
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(M(EditField(k)).text, (k == 2 ? std::string("two") : std::string(values[k - 1]))) << k;
  // The mail item is built from the trimmed text as well, so "  two  " gives "B: two".
  EXPECT_EQ(Scratch("Email Section 2", "Item31"), "B: two");
}

TEST_F(PageValues, BlanksOnlyTextCountsAsEmpty) {
  OnPage2("F2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n");
  M(MainControl::Edit1).text = "    ";
  SavePage(program);
  EXPECT_EQ(Scratch("Page 2", "Page2.33"), "");
  EXPECT_EQ(Scratch("Email Section 2", "Item33"), "Name:");
  // For text fields the section title is stored even when nothing was entered; a multi-line field
  // that never held text differs in this.
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "Contact");
}

TEST_F(PageValues, TextFieldWithoutLabelStoresItsValueButNoItem) {
  // Two fields are switched on but only one label is given, so field 2 shows without one. Its
  // value must still be stored for the next visit, while the mail has no name to put before it and
  // leaves it out.
  OnPage2("F2FIELD=EDITS, Contact\r\nF2SWITCH=1,2\r\nF2LABELS=Name\r\n");
  M(MainControl::Edit2).text = "unlabelled";
  SavePage(program);
  EXPECT_EQ(Scratch("Page 2", "Page2.31"), "unlabelled");
  EXPECT_EQ(ScratchText().find("Item31"), std::string::npos);
  EXPECT_EQ(Scratch("Email Section 2", "Item33"), "Name:");
}

TEST_F(PageValues, EmptiedTextFieldOverwritesWhatAnEarlierVisitStored) {
  OnPage2("F2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n");
  M(MainControl::Edit1).text = "Ann";
  LeaveAndReturn();
  // Proves that "Ann" really was stored and restored; otherwise the empty field at the end would
  // show nothing about overwriting.
  ASSERT_EQ(M(MainControl::Edit1).text, "Ann");
  M(MainControl::Edit1).text = "";
  // This save has to write the key empty. If empty fields were skipped, "Ann" would stay in the
  // store and the restore would bring it back.
  LeaveAndReturn();
  EXPECT_EQ(M(MainControl::Edit1).text, "") << "a deleted value never comes back";
  EXPECT_EQ(Scratch("Email Section 2", "Item33"), "Name:");
}

TEST_F(PageValues, MultiLineTextRoundTripsWithItsLineBreaks) {
  OnPage2("F2FIELD=SCROLL, Notes\r\nF2SWITCH=1\r\nF2LABELS=Notes\r\n");
  // The sample holds real line breaks, a blank line and a path in which a backslash is followed by
  // "n" and "t". Storing must keep those two letters apart from a line break and a tab, or the
  // path would come back broken.
  const std::string text = "First line\r\nSecond line\r\n\r\nC:\\new\\text";
  M(MainControl::Notes).text = "  " + text + "  ";
  LeaveAndReturn();
  EXPECT_EQ(M(MainControl::Notes).text, text);
  // Unlike a text field, the multi-line item carries the text alone, without "Notes: " in front,
  // and reading it gives the line breaks back.
  EXPECT_EQ(Scratch("Email Section 2", "Item26"), text);
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "Notes");
  const std::string file = ScratchText();
  EXPECT_EQ(file.find("Second line\r\n\r\nC:"), std::string::npos) << "one line per value\n" << file;
}

TEST_F(PageValues, MultiLineFieldThatNeverHeldTextAddsNoTitle) {
  OnPage2("F2FIELD=SCROLL, Notes\r\nF2SWITCH=1\r\nF2LABELS=Notes\r\n");
  SavePage(program);
  // Neither title nor item is stored here, so an untouched notes page leaves no heading in the
  // mail section.
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "");
  EXPECT_EQ(Scratch("Email Section 2", "Item26"), "");
}

TEST_F(PageValues, EmptiedMultiLineFieldOverwritesValueAndItem) {
  OnPage2("F2FIELD=SCROLL, Notes\r\nF2SWITCH=1\r\nF2LABELS=Notes\r\n");
  M(MainControl::Notes).text = "old note";
  LeaveAndReturn();
  // Three blanks are trimmed to nothing and so count as deleting the note; "old note" from the
  // first visit must be replaced in both sections.
  M(MainControl::Notes).text = "   ";
  LeaveAndReturn();
  EXPECT_EQ(M(MainControl::Notes).text, "");
  EXPECT_EQ(Scratch("Email Section 2", "Item26"), "") << "the deleted note never reaches the mail";
}

TEST_F(PageValues, OptionThreeOfSix) {
  OnPage2("F2FIELD=RADIOS, Size\r\nF2SWITCH=1,2,3,4,5,6\r\nF2LABELS=XS,S,M,L,XL,XXL\r\n");
  // A chosen option holds -1 and an unchosen one 0, whereas a ticked check box holds 1.
  M(MainControl::Option3).value = -1;
  LeaveAndReturn();
  // Control indexes run against the option numbers: option 1 is 24 and option 6 is 19. Option 3 is
  // therefore 22, which gives "Page2.22=True" and "Item22=M", while the other five store "False"
  // and an empty item.
  const int numbers[] = {24, 23, 22, 21, 20, 19};
  for (int k = 1; k <= 6; ++k) {
    const std::string f = std::to_string(numbers[k - 1]);
    EXPECT_EQ(Scratch("Page 2", "Page2." + f), k == 3 ? "True" : "False") << k;
    EXPECT_EQ(Scratch("Email Section 2", "Item" + f), k == 3 ? "M" : "") << k;
    EXPECT_EQ(M(RadioField(k)).value, k == 3 ? -1 : 0) << k;
  }
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "Size");
}

TEST_F(PageValues, UnchosenOptionReplacesAnEarlierCaption) {
  OnPage2("F2FIELD=RADIOS, Size\r\nF2SWITCH=1,2\r\nF2LABELS=S,M\r\n");
  M(MainControl::Option1).value = -1;
  LeaveAndReturn();
  M(MainControl::Option1).value = 0;
  M(MainControl::Option2).value = -1;
  LeaveAndReturn();
  // After the first visit this item held "S". It has to be blanked when the choice moves, or the
  // mail section would name both S and M.
  EXPECT_EQ(Scratch("Email Section 2", "Item24"), "");
  EXPECT_EQ(Scratch("Email Section 2", "Item23"), "M");
  EXPECT_EQ(M(MainControl::Option1).value, 0);
  EXPECT_EQ(M(MainControl::Option2).value, -1);
}

TEST_F(PageValues, CheckBoxesRoundTrip) {
  OnPage2("F2FIELD=CHECKS, Extras\r\nF2SWITCH=1,2\r\nF2LABELS=Lamp,Desk\r\n");
  M(MainControl::Check2).value = 1;
  LeaveAndReturn();
  EXPECT_EQ(M(MainControl::Check1).value, 0);
  EXPECT_EQ(M(MainControl::Check2).value, 1);
  // Check boxes store "0" or "1", not the "False" and "True" of options. As with options, the item
  // is the label when ticked and empty when not.
  EXPECT_EQ(Scratch("Page 2", "Page2.17"), "0");
  EXPECT_EQ(Scratch("Page 2", "Page2.16"), "1");
  EXPECT_EQ(Scratch("Email Section 2", "Item17"), "");
  EXPECT_EQ(Scratch("Email Section 2", "Item16"), "Desk");
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "Extras");
}

TEST_F(PageValues, DropDownListPositionRoundTrips) {
  OnPage2(
      "F2FIELD=LISTS, Choice\r\nF2SWITCH=1,2\r\nF2LABELS=Colour,Size\r\n"
      "F2LIST1=Red,Green,Blue\r\nF2LIST2=S,M\r\n");
  // Positions count the script's entries from 1, so 3 is "Blue"; position 0 stands before them and
  // means that none of them is chosen.
  M(MainControl::List1).listIndex = 3;
  LeaveAndReturn();
  EXPECT_EQ(M(MainControl::List1).listIndex, 3);
  EXPECT_EQ(M(MainControl::List1).text, "Blue");
  EXPECT_EQ(M(MainControl::List2).listIndex, 0);
  EXPECT_EQ(Scratch("Page 2", "Page2.8"), "3");
  EXPECT_EQ(Scratch("Page 2", "Page2.7"), "0");
  EXPECT_EQ(Scratch("Email Section 2", "Item8"), "Blue");
  // A list left on position 0 is mailed as "N/A" rather than left out. The list's label, "Size",
  // does not appear in the item.
  EXPECT_EQ(Scratch("Email Section 2", "Item7"), "N/A");
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "Choice");
}

TEST_F(PageValues, TypedTextOfAnEditableListComesBack) {
  OnPage2(
      "F2FIELD=EDITLISTS, Town\r\nF2SWITCH=1,2\r\nF2LABELS=Town,Street\r\nF2LIST1=Leeds,York\r\n"
      "F2LIST2=High Street\r\n");
  // Position -1 says that the text was typed and is not one of the entries, so the position alone
  // cannot restore it. The text is kept trimmed under a second key, "Page2.3.Text".
  M(MainControl::EditList1).listIndex = -1;
  M(MainControl::EditList1).text = "  Hull ";
  M(MainControl::EditList2).listIndex = 1;
  LeaveAndReturn();
  EXPECT_EQ(Scratch("Page 2", "Page2.3"), "-1");
  EXPECT_EQ(Scratch("Email Section 2", "Item3"), "Hull");
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "Town");
  EXPECT_EQ(M(MainControl::EditList1).listIndex, -1);
  EXPECT_EQ(M(MainControl::EditList1).text, "Hull");
  EXPECT_EQ(M(MainControl::EditList2).listIndex, 1);
  EXPECT_EQ(M(MainControl::EditList2).text, "High Street");

  // Choosing an entry later forgets the typed text.
  M(MainControl::EditList1).listIndex = 2;
  M(MainControl::EditList1).text = "York";
  LeaveAndReturn();
  EXPECT_EQ(M(MainControl::EditList1).listIndex, 2);
  EXPECT_EQ(M(MainControl::EditList1).text, "York");
  // The typed text's key must read empty once an entry is chosen, so that "Hull" does not linger
  // beside position 2.
  EXPECT_EQ(Scratch("Page 2", "Page2.3.Text"), "");
}

TEST_F(PageValues, PageNeverSavedComesUpEmptyWithListsOnTheirFirstEntry) {
  OnPage2("F2FIELD=LISTS\r\nF2SWITCH=1\r\nF2LABELS=Colour\r\nF2LIST1=Red\r\n");
  EXPECT_EQ(M(MainControl::List1).listIndex, 0);
  EXPECT_EQ(M(MainControl::List2).listIndex, -1) << "a list without entries shows none";
  // The loop covers all text fields, options and check boxes, although the form shows only a list:
  // hidden controls must come up empty too.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(M(EditField(k)).text, "");
    EXPECT_EQ(M(RadioField(k)).value, 0);
    EXPECT_EQ(M(CheckField(k)).value, 0);
  }
}

TEST_F(PageValues, ImportedKeysAreReadAsStored) {
  OnPage2("F2FIELD=LISTS\r\nF2SWITCH=1,2\r\nF2LABELS=Colour,Size\r\nF2LIST1=Red,Green\r\nF2LIST2=S\r\n");
  // This has to follow OnPage2, because Start empties the store. List 1 has two entries, so
  // position 9 is out of range and position 0 stays, while position 1 of list 2 is its only entry,
  // "S".
  t.folder.Write("SCRATCH1.TXT",
                 "[Page 2]\r\nPage2.8=9\r\nPage2.7=1\r\nPage2.33=from another form\r\n"
                 "Page2.24=True\r\nPage2.17=1\r\n");
  ShowPage(2);
  EXPECT_EQ(M(MainControl::List1).listIndex, 0) << "a position beyond the end leaves the first entry";
  EXPECT_EQ(M(MainControl::List2).listIndex, 1);
  EXPECT_EQ(M(MainControl::Edit1).text, "from another form") << "hidden fields are restored as well";
  EXPECT_EQ(M(MainControl::Option1).value, -1);
  EXPECT_EQ(M(MainControl::Check1).value, 1);
}

// A hand-edited data file may choose several options of one page; restoring
// walks the fields from number 0 up, and each choice clears the group, so the
// last one restored (the lowest option number) is the one chosen.
TEST_F(PageValues, RestoredChoiceClearsTheOtherOptionsOfTheGroup) {
  OnPage2("F2FIELD=RADIOS, Kind\r\nF2SWITCH=1,2,3\r\nF2LABELS=A,B,C\r\nF2SMARTRADIO=RECORD\r\n");
  // Index 22 is option 3, 23 is option 2 and 24 is option 1. Walking upwards, 22 is chosen first,
  // then 23 replaces it; the "False" at 24 chooses nothing and leaves option 2 in place.
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.22=True\r\nPage2.23=True\r\nPage2.24=False\r\n");
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Option3).value, 0);
  EXPECT_EQ(M(MainControl::Option2).value, -1);
  EXPECT_EQ(M(MainControl::Option1).value, 0);
  RecordChoice(program);
  // The recorded choice is the option's number counted from 1, not its control index 23.
  EXPECT_EQ(program.recordedChoice, 2);
}

TEST_F(PageValues, HiddenFieldsAreNotStored) {
  OnPage2("F2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n");
  // Values are put into controls that the form does not switch on. Saving goes by what the page
  // shows, not by what a control happens to hold.
  M(MainControl::Edit2).text = "hidden";
  M(MainControl::Check1).value = 1;
  SavePage(program);
  const std::string file = ScratchText();
  EXPECT_EQ(file.find("hidden"), std::string::npos);
  EXPECT_EQ(file.find("Page2.17"), std::string::npos);
}

TEST_F(PageValues, PagesKeepTheirOwnSections) {
  // Both pages use the same control, Edit1 with index 33, so only the page number in section and
  // key names keeps "two" and "three" apart.
  Start(4,
        "F2FIELD=EDITS, A\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n"
        "F3FIELD=EDITS, B\r\nF3SWITCH=1\r\nF3LABELS=Name\r\n");
  ShowPage(2);
  M(MainControl::Edit1).text = "two";
  SavePage(program);
  ShowPage(3);
  M(MainControl::Edit1).text = "three";
  SavePage(program);
  ShowPage(2);
  EXPECT_EQ(M(MainControl::Edit1).text, "two");
  EXPECT_EQ(Scratch("Email Section 3", "Item33"), "Name: three");
  EXPECT_EQ(Scratch("Email Section 2", "Section"), "A");
}

// Typed fields under a locale with a decimal comma and day-first dates: the store,
// and so the data file and the mail, carry the plain form; the page shows the
// locale's form again; a value that is not of its type is kept as typed.
TEST_F(PageValues, TypedFieldsStoreThePlainFormAndShowTheLocalesForm) {
  OnPage2(
      "F2FIELD=EDITS, Order\r\nF2SWITCH=1,2,3\r\nF2LABELS=Amount,Delivery,Boxes\r\n"
      "F2TYPE1=number\r\nF2TYPE2=date\r\nF2TYPE3=integer\r\n");
  const RuleContext german{"2028-02-28", ',', "%d.%m.%Y"};
  M(MainControl::Edit1).text = "12,5";
  M(MainControl::Edit2).text = "5.1.2027";
  M(MainControl::Edit3).text = "zwölf";
  // Collects and writes the edits directly instead of through SavePage, so that the German context
  // can be passed in. The rest of the test reads what was written, hence the assert.
  ASSERT_TRUE(WriteScratchBatch(program, pages::PageEdits(program, program, german)));
  const auto value = [&](MainControl c) { return Scratch("Page 2", "Page2." + std::to_string(M(c).index)); };
  EXPECT_EQ(value(MainControl::Edit1), "12.5");
  EXPECT_EQ(value(MainControl::Edit2), "2027-01-05");
  EXPECT_EQ(value(MainControl::Edit3), "zwölf");
  const std::string mailed = ComposeFormText(program);
  for (std::string_view line : {"Amount: 12.5", "Delivery: 2027-01-05", "Boxes: zwölf"})
    EXPECT_NE(mailed.find(line), std::string::npos) << line << "\n" << mailed;

  ShowPage(3);
  ShowPage(2);
  // ShowPage has already restored the page, but without the German context. This second restore
  // puts the fields into the form the checks expect; the date comes back padded, "05.01.2027" for
  // the typed "5.1.2027".
  RestorePage(program, german);
  EXPECT_EQ(M(MainControl::Edit1).text, "12,5");
  EXPECT_EQ(M(MainControl::Edit2).text, "05.01.2027");
  EXPECT_EQ(M(MainControl::Edit3).text, "zwölf");
  const std::vector<PageProblem> problems = PageProblems(program, german);
  // Exactly one problem shows that "12,5" and "05.01.2027" are accepted under the same context
  // that produced them. Only the kept "zwölf" is reported, with its label in front.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].message, "Boxes: Enter a whole number such as 12.");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A scratch store that cannot be written (here: a folder in its place, which also
// refuses root) must not let the user walk on as if the entries were kept.
TEST_F(PagesFixture, UnwritableStoreKeepsThePageOnNextAndTheValuesOnBack) {
  Start(3, "F2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=Name\r\n");
  NextPage(program);
  ASSERT_EQ(program.currentPage, 2);
  M(MainControl::Edit1).text = "Ada";
  std::filesystem::remove(t.folder.File("SCRATCH1.TXT"));
  // The file must be gone before a folder can take its name. The subfolder keeps that folder from
  // being empty, so a plain remove or a rename over it fails as well.
  std::filesystem::create_directories(t.folder.File("SCRATCH1.TXT/x"));

  // Next stays on the page, so the user can still export what is typed.
  NextPage(program);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0], "Sorry, but your entries could not be stored due to Is a directory.");
  EXPECT_EQ(program.currentPage, 2);
  EXPECT_EQ(M(MainControl::Edit1).text, "Ada");
  EXPECT_TRUE(M(MainControl::Edit1).visible);

  // Back is never blocked: the values stay in memory and come back with the page.
  t.ui.messages.clear();
  PreviousPage(program);
  EXPECT_EQ(t.ui.messages,
            std::vector<std::string>{"Sorry, but your entries could not be stored due to Is a "
                                     "directory.  They are kept while Quorvane runs; export them to "
                                     "keep them longer."});
  EXPECT_EQ(program.currentPage, 1);
  EXPECT_TRUE(HasUnsentEntries(program));
  NextPage(program);
  // The store is still blocked here, so "Ada" can only have come from the edits kept in memory.
  EXPECT_EQ(M(MainControl::Edit1).text, "Ada");

  // Once the store can be written again, the kept values go into it.
  std::filesystem::remove_all(t.folder.File("SCRATCH1.TXT"));
  PreviousPage(program);
  // Still the one message from the first Back: neither the Next from page 1 nor this Back has
  // added another.
  EXPECT_EQ(t.ui.messages.size(), 1u);
  // Once written, the edits must leave memory; the read below then finds "Ada" in the store
  // itself.
  EXPECT_TRUE(program.unstoredEdits.empty());
  EXPECT_EQ(ReadScratch(program, "Page 2", "Page2.33"), "Ada");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A page shown in German stores what it stores in plain words: the mail section
// carries the plain frame title, label, option and entry; what was typed stays
// as typed. The next page, without German, keeps nothing of those words.
struct GermanPage {
  const char* name;
  const char* keys;  // page 2's
  // Runs after page 2 is shown, because it works on the controls and list entries as the German
  // page has set them up.
  std::function<void(Program&)> fill;
  std::vector<std::pair<std::string, std::string>> mailed;  // key of "Email Section 2", value
};
// GoogleTest finds this function by the argument's type, so it has to stay in the same namespace
// as GermanPage. Without it a failing case would be printed as raw bytes.
void PrintTo(const GermanPage& c, std::ostream* os) { *os << c.name; }
class PageValuesInGerman : public PageValues, public testing::WithParamInterface<GermanPage> {};

TEST_P(PageValuesInGerman, MailTheirPlainWords) {
  const GermanPage& c = GetParam();
  // Set before the page is shown, so that the page comes up in German. The forms have "[de]" keys
  // but none for "de-CH", so the second language in the list is the one that matches.
  program.languages = {"de-CH", "de"};
  OnPage2(std::string(c.keys) + "F3FIELD=RADIOS, Other\r\nF3SWITCH=1\r\nF3LABELS=Yes\r\n");
  c.fill(program);
  SavePage(program);
  for (const auto& [key, value] : c.mailed) EXPECT_EQ(Scratch("Email Section 2", key), value) << key;
  // Page 3 has no German keys. Its title and option must be stored as its own "Other" and "Yes",
  // with nothing left over from the plain words kept for page 2.
  ShowPage(3);
  M(MainControl::Option1).value = -1;
  SavePage(program);
  EXPECT_EQ(Scratch("Email Section 3", "Section"), "Other");
  EXPECT_EQ(Scratch("Email Section 3", "Item" + std::to_string(Index(MainControl::Option1))), "Yes");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PageValuesInGerman,
    testing::Values(
        GermanPage{
            "TextFields",
            "F2FIELD=EDITS, Contact\r\nF2FIELD[de]=EDITS, Kontakt\r\nF2SWITCH=1,2\r\n"
            "F2LABELS=*Name,Phone\r\nF2LABELS[de]=*Name,Telefon\r\n",
            [](Program& p) {
              p.mainWindow[MainControl::Edit1].text = "Ada";
              p.mainWindow[MainControl::Edit2].text = "0123";
            },
            {{"Section", "Contact"}, {"Item" + std::to_string(Index(MainControl::Edit2)), "Phone: 0123"}}},
        GermanPage{"Options",
                   "F2FIELD=RADIOS, Size\r\nF2FIELD[de]=RADIOS, Gr\xC3\xB6\xC3\x9F"
                   "e\r\nF2SWITCH=1,2\r\nF2LABELS=Small,Large\r\nF2LABELS[de]=Klein,Gro\xC3\x9F\r\n",
                   [](Program& p) { p.mainWindow[MainControl::Option2].value = -1; },
                   {{"Section", "Size"}, {"Item" + std::to_string(Index(MainControl::Option2)), "Large"}}},
        GermanPage{"CheckBoxes",
                   "F2FIELD=CHECKS, Extras\r\nF2SWITCH=1,2\r\nF2LABELS=Bag,Mouse\r\nF2LABEL2[de]=Maus\r\n",
                   [](Program& p) { p.mainWindow[MainControl::Check2].value = 1; },
                   {{"Section", "Extras"}, {"Item" + std::to_string(Index(MainControl::Check2)), "Mouse"}}},
        GermanPage{"EditableLists",
                   "F2FIELD=EDITLISTS, Town\r\nF2FIELD[de]=EDITLISTS, Ort\r\nF2SWITCH=1,2\r\n"
                   "F2LABELS=Town,Street\r\nF2LIST1=Cologne,Munich\r\nF2LIST1[de]=K\xC3\xB6ln,M\xC3\xBC"
                   "nchen\r\nF2LIST2=High Street\r\nF2LIST2[de]=Hauptstra\xC3\x9F"
                   "e\r\n",
                   [](Program& p) {
                     Control& town = p.mainWindow[MainControl::EditList1];
                     // Makes sure the list really shows German entries; otherwise finding "Munich"
                     // in the mail would prove nothing. The plain word is found by position: entry
                     // 2 of "Köln,München" is entry 2 of "Cologne,Munich".
                     ASSERT_EQ(town.items.at(2), "M\xC3\xBCnchen");
                     town.listIndex = 2;
                     Control& street = p.mainWindow[MainControl::EditList2];
                     // Typed text has no entry to be matched with, so it is mailed exactly as
                     // entered, even on a German page.
                     street.listIndex = -1;
                     // The literal is split after \x9F because a hex escape takes in every hex
                     // digit that follows, and the "e" would become part of it.
                     street.text =
                         "Ringstra\xC3\x9F"
                         "e";
                   },
                   {{"Section", "Town"},
                    {"Item" + std::to_string(Index(MainControl::EditList1)), "Munich"},
                    {"Item" + std::to_string(Index(MainControl::EditList2)),
                     "Ringstra\xC3\x9F"
                     "e"}}}),
    test::ByName());

}  // namespace
}  // namespace qv::test
