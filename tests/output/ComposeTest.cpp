// Composing the form text: SCRATCH2.TXT line by line and the mail body made of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/ControlTable.h"
#include "output/Output.h"
#include "platform/Text.h"
#include "shell/Progress.h"
#include "store/Scratch.h"
#include "store/StoreKeys.h"
#include "support/RowName.h"
#include "support/RecordingUi.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Sets up a three-page form over a temporary folder. Values go into SCRATCH1.TXT through Store,
// composing writes SCRATCH2.TXT, and File reads that back. A test that leaves the clock alone
// expects its default text, 3/5/97 10:20:30 AM, in the header.
class Compose : public ::testing::Test {
 protected:
  TestProgram t;
  void SetUp() override {
    t.program.mainWindow.caption = "Service Request";
    t.program.pageCount = 3;
  }
  // The page number goes in without padding, so page 2 gives "Email Section 2". Composing matches
  // this name by its text: a section called "Email Section 02" is not page 2.
  void Store(int page, const std::string& key, const std::string& value) {
    WriteScratch(t.program, "Email Section " + std::to_string(page), key, value);
  }
  std::string File() { return t.folder.Read("SCRATCH2.TXT"); }
};

TEST_F(Compose, TheServiceRequestExampleGivesTheFileAndBodyExactly) {
  Store(2, "Section", "Order");
  Store(2, "Item33", "Product: Desk lamp");
  Store(2, "Item32", "Quantity: 2");
  Store(3, "Section", "Priority");
  Store(3, "Item24", "High");
  // Empty values stand for fields left blank on the page. They must add no line, so "High" ends
  // the text.
  for (int i = 23; i >= 19; --i) Store(3, "Item" + std::to_string(i), "");

  std::string body = ComposeFormText(t.program);

  EXPECT_EQ(File(),
            "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\n"
            " \r\n"
            "[ ORDER ]\r\n"
            "Product: Desk lamp\r\n"
            "Quantity: 2\r\n"
            " \r\n"
            "[ PRIORITY ]\r\n"
            "High\r\n");
  // The body holds the same lines as the file but marks them differently: the file ends each line
  // with \r\n, while the body puts \n\r before each one, the header included, and has nothing
  // after the last.
  EXPECT_EQ(body,
            "\n\rSERVICE REQUEST - 3/5/97 10:20:30 AM"
            "\n\r "
            "\n\r[ ORDER ]"
            "\n\rProduct: Desk lamp"
            "\n\rQuantity: 2"
            "\n\r "
            "\n\r[ PRIORITY ]"
            "\n\rHigh");
}

// With no section names there is no blank line after the header either. The clock's text is taken
// over as it stands, so a date in another format passes through unchanged.
TEST_F(Compose, NoStoredValuesGiveTheHeaderAlone) {
  t.clock.text = "16.12.2026 14:05:00";
  std::string body = ComposeFormText(t.program);
  EXPECT_EQ(File(), "SERVICE REQUEST - 16.12.2026 14:05:00\r\n");
  EXPECT_EQ(body, "\n\rSERVICE REQUEST - 16.12.2026 14:05:00");
}

// The filter compares whole strings, case included: "0", "False" and the empty value go, while
// "false" and "00" stay. Items 14, 13 and 12 follow 33 because the order comes from the field
// number, not from the order of storing.
TEST_F(Compose, ZeroFalseAndEmptyItemsAreLeftOutOthersKeptAsStored) {
  Store(1, "Section", "Checks");
  Store(1, "Item17", "0");
  Store(1, "Item16", "False");
  Store(1, "Item15", "");
  Store(1, "Item14", "false");
  Store(1, "Item13", "00");
  Store(1, "Item12", "Express delivery");
  Store(1, "Item33", "Phone:");  // an empty text field with a label still prints
  ComposeFormText(t.program);
  EXPECT_EQ(File(),
            "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\n \r\n[ CHECKS ]\r\n"
            "Phone:\r\nfalse\r\n00\r\nExpress delivery\r\n");
}

// Keys are visited by number, not as text or in stored order: 73 comes before 3, then 2, then 0.
// The FileList entry prints first, as its index is above 73. Valid indexes end at
// kMainControlTotal - 1, so a key with the total itself is never asked for.
TEST_F(Compose, ItemsGoFromTheHighestFieldNumberDownAcrossEveryControl) {
  Store(1, "Item0", "zero");
  Store(1, "Item73", "seventy-three");
  Store(1, "Item2", "EDITLIST2 entry");
  Store(1, "Item3", "EDITLIST1 entry");
  Store(1, "Item" + std::to_string(Index(MainControl::FileList)), "plan.pdf (2 bytes)");
  Store(1, "Item" + std::to_string(kMainControlTotal), "never read");
  ComposeFormText(t.program);
  EXPECT_EQ(File(),
            "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\n"
            "plan.pdf (2 bytes)\r\nseventy-three\r\nEDITLIST1 entry\r\nEDITLIST2 entry\r\nzero\r\n");
}

// Case and the blanks just inside the brackets do not matter in a header, but the rest must match:
// "02" is not 2, and two blanks within the name do not make page 3. The first matching section
// wins as a whole, so Item6 in the second one is not merged in, and within a section the first of
// two equal keys counts.
TEST_F(Compose, AMailSectionIsFoundByItsNameInAnyCaseAndOnlyItsFirstIsRead) {
  t.folder.Write("SCRATCH1.TXT",
                 "[Email Section 02]\r\nSection=Not a page\r\n"
                 "[ email SECTION 2 ]\r\nsection=First\r\nitem5=kept\r\nITEM5=not kept\r\n"
                 "[Email Section 2]\r\nSection=Second\r\nItem6=not read\r\n"
                 "[Email Section 30]\r\nSection=No page of the form\r\n"
                 "[Email  Section 3]\r\nSection=Two blanks\r\n");
  ComposeFormText(t.program);
  EXPECT_EQ(File(), "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\n \r\n[ FIRST ]\r\nkept\r\n");
}

// The blank line belongs to the section heading and not to the page. Page 2 has only an item and
// so follows the header directly, while page 3 has only a name and still gets its blank line and
// heading.
TEST_F(Compose, APageWithItemsButNoSectionHasNoBlankOrSectionLine) {
  Store(2, "Item33", "Name: Ada");
  Store(3, "Section", "Notes");
  ComposeFormText(t.program);
  EXPECT_EQ(File(), "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\nName: Ada\r\n \r\n[ NOTES ]\r\n");
}

TEST_F(Compose, OnlyPagesOnThePathOfTheRecordedChoiceArePrinted) {
  t.WriteSettings("TotalPages=4\r\nF1SKIP=3\r\nF2SKIP=3\r\nF3SKIP=2\r\nF4SKIP=3");
  t.program.pageCount = 4;
  // Page 5 is stored as well, one past pageCount, to show that values left beyond the form's end
  // are not printed.
  for (int page = 1; page <= 5; ++page) Store(page, "Section", "Page " + std::to_string(page));
  t.program.recordedChoice = 3;
  ComposeFormText(t.program);
  // Page 2, left on an earlier walk, is passed over now; the first and the last
  // page are always on the path, and nothing past the last page counts.
  EXPECT_EQ(File(),
            "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\n \r\n[ PAGE 1 ]\r\n \r\n[ PAGE 3 ]\r\n"
            " \r\n[ PAGE 4 ]\r\n");
  // Nothing is stored again here. The path is worked out at each composing from the recorded
  // choice: F3SKIP=2 dropped page 2 above, and F2SKIP=3 now brings it back and drops page 3.
  t.program.recordedChoice = 2;
  ComposeFormText(t.program);
  EXPECT_EQ(File(),
            "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\n \r\n[ PAGE 1 ]\r\n \r\n[ PAGE 2 ]\r\n"
            " \r\n[ PAGE 4 ]\r\n");
}

// Upper-casing has to cover letters beyond ASCII, such as ü to Ü and ö to Ö, without harming their
// UTF-8 bytes. It applies to the caption and section name only; the item goes out as typed.
TEST_F(Compose, SectionAndCaptionAreUpperCasedItemsKeepTheirCase) {
  t.program.mainWindow.caption = "Bestellung für Büro";
  Store(1, "Section", "Möbel");
  Store(1, "Item33", "Größe: klein");
  std::string body = ComposeFormText(t.program);
  EXPECT_EQ(File(), "BESTELLUNG FÜR BÜRO - 3/5/97 10:20:30 AM\r\n \r\n[ MÖBEL ]\r\nGröße: klein\r\n");
  EXPECT_EQ(body, "\n\rBESTELLUNG FÜR BÜRO - 3/5/97 10:20:30 AM\n\r \n\r[ MÖBEL ]\n\rGröße: klein");
}

TEST_F(Compose, AMultiLineItemTakesSeveralLines) {
  Store(1, "Section", "Comments");
  // Both kinds of break, \r\n and a bare \n, are mixed on purpose. Each must come out as the
  // file's \r\n and the body's \n\r, so no break of the stored value reaches the output unchanged.
  Store(1, "Item26", "first line\r\nsecond line\nthird line");
  std::string body = ComposeFormText(t.program);
  EXPECT_EQ(File(),
            "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\n \r\n[ COMMENTS ]\r\n"
            "first line\r\nsecond line\r\nthird line\r\n");
  EXPECT_EQ(body.substr(body.find("[ COMMENTS ]")),
            "[ COMMENTS ]\n\rfirst line\n\rsecond line\n\rthird line");
}

TEST_F(Compose, TheStoreIsReadOnceAndAnOldFormTextIsReplaced) {
  // The old text is longer than the new one, so a write that did not cut the file down would leave
  // its tail behind.
  t.folder.Write("SCRATCH2.TXT", "old text that must go\r\nand more\r\n");
  Store(1, "Item33", "Name: Ada");
  ComposeFormText(t.program);
  EXPECT_EQ(File(), "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\nName: Ada\r\n");
}

// A directory under the file's name makes the write fail. The body must therefore not depend on
// reading SCRATCH2.TXT back, and the failure is not reported to the user with a message.
TEST_F(Compose, AFormTextThatCannotBeWrittenStillGivesTheBody) {
  std::filesystem::create_directory(t.folder.File("SCRATCH2.TXT"));  // in the way
  Store(1, "Item33", "Name: Ada");
  std::string body = ComposeFormText(t.program);
  EXPECT_EQ(body, "\n\rSERVICE REQUEST - 3/5/97 10:20:30 AM\n\rName: Ada");
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(Compose, TwentyPagesMoveTheBarBySixUpTo96ThenTo100) {
  RecordingUi ui(t.program);
  t.program.ui = &ui;
  t.program.pageCount = 20;
  for (int p = 1; p <= 20; ++p) Store(p, "Item33", "Page " + std::to_string(p));
  ProgressWindow progress(t.program);
  progress.Begin();
  // Begin has already driven the window, so its recordings are dropped here; what follows counts
  // composing alone.
  ui.barValues.clear();
  ui.statuses.clear();
  ComposeFormText(t.program, progress);
  ui.barValues.push_back(t.program.progressWindow[ProgressControl::ProgressBar].value);  // at the end

  std::vector<int> expected = {1, 5};  // the status paints before the bar moves to 5
  // Each page moves the bar by 6, and 16 × 6 = 96. A seventeenth step would give 102, so pages 17
  // to 20 leave the bar at 96, and 100 is reached only at the end.
  for (int p = 1; p <= 16; ++p) expected.push_back(p * 6);
  expected.push_back(100);
  EXPECT_EQ(ui.DistinctBarValues(), expected);
  // Pending events run once per page (and once for the status line).
  EXPECT_EQ(ui.barValues.size(), 1u + 20u + 1u);
  EXPECT_EQ(ui.statuses, std::vector<std::string>{"Reading Form Values..."});
  EXPECT_TRUE(t.program.progressWindow.loaded);  // the caller closes it
}

// Stores the profile rules allow, however odd, composed against the form text as
// one lookup for each key reads it: the page's first "Section", then its items
// from the highest field down.
struct StoreCase {
  std::string name, bytes;
  std::vector<ProfileEdit> unstored = {};  // values a failed write kept in memory
};
// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// StoreCase. It makes a failure show the row's name.
void PrintTo(const StoreCase& row, std::ostream* os) { *os << row.name; }

// Splits the value as the composed file does, so an item with breaks inside takes several lines,
// each ended by \r\n whatever break it had.
void AppendLines(std::string& text, std::string_view value) {
  for (const TextLine& line : SplitLines(value)) text.append(line.content).append("\r\n");
}

// The items' lines, and each named section with the line its blank line is on
// (the dated header is line 1).
std::string ItemsByLookups(const Program& program, std::vector<FormSection>& sections) {
  std::string text;
  // No page is left out here, unlike in composing, which follows the recorded choice. The two
  // agree only while no skip applies, so a row must not bring one in.
  for (int page = 1; page <= program.pageCount; ++page) {
    const std::string section = storekeys::MailSection(page);
    const std::string given = ReadScratch(program, section, "Section");
    if (!given.empty()) {
      const int linesSoFar = static_cast<int>(SplitLines(text).size());
      sections.push_back({page, given, linesSoFar + 2});
      text += " \r\n";
      AppendLines(text, "[ " + ToUpper(given) + " ]");
    }
    for (int field = kMainControlTotal - 1; field >= 0; --field) {
      const std::string item = ReadScratch(program, section, storekeys::ItemKey(field));
      if (!item.empty() && item != "0" && item != "False") AppendLines(text, item);
    }
  }
  return text;
}

class ComposeStore : public ::testing::TestWithParam<StoreCase> {
 protected:
  TestProgram t;
};

// Reads the same store in two ways, by a separate lookup for each key and by ComposeForm, and
// wants equal results. The expected text is not written out in the rows, so a change to the
// lookups' own rules moves both sides and is not caught here.
TEST_P(ComposeStore, GivesWhatLookupsOfEachKeyRead) {
  t.program.mainWindow.caption = "Service Request";
  t.program.pageCount = 3;
  t.folder.Write("SCRATCH1.TXT", GetParam().bytes);
  // Has to come before either reading, so that both see the kept values along with the file's
  // bytes.
  KeepUnstored(t.program, GetParam().unstored);
  std::vector<FormSection> sections;
  const std::string items = ItemsByLookups(t.program, sections);
  // Two empty texts would compare equal and prove nothing, so a row that yields no items fails
  // here.
  ASSERT_FALSE(items.empty());  // every row has something to compose

  const ComposedForm form = ComposeForm(t.program);
  EXPECT_EQ(form.items, items);
  EXPECT_EQ(form.fileText, "SERVICE REQUEST - 3/5/97 10:20:30 AM\r\n" + items);
  EXPECT_EQ(form.sections, sections);
}

const std::string kPage1 = "[Email Section 1]\r\nSection=Order\r\nItem33=Lamp\r\nItem32=Two\r\n";
const std::string kLongValue(3100, 'v');

// Each row bends one rule of the store. In "escaped values" a value holds an escaped break
// followed by what looks like a header; it must stay text of Item33, and page 2 starts only at the
// real header below. In "values kept in memory" Item33 gives "Kept lamp" over the file's "Lamp",
// and page 2 exists in memory alone.
INSTANTIATE_TEST_SUITE_P(
    Stores, ComposeStore,
    ::testing::Values(
        StoreCase{"lf and cr lines",
                  "[Email Section 1]\nSection=Order\nItem33=Lamp\r[Email Section 2]\rItem5=x\r\n"},
        StoreCase{"repeated sections and keys",
                  kPage1 +
                      "item33=not read\r\n[EMAIL SECTION 1]\r\nItem31=not read\r\n"
                      "[ email section 2 ]\r\nSECTION=First\r\nsection=Second\r\nITEM7=a\r\nItem7=b\r\n"},
        StoreCase{"blanks around names and equals",
                  "  [  Email Section 1  ]  \r\n \t Section \v=  Order  \r\n\tItem33\t=\tLamp\t\r\n"},
        StoreCase{"comments and other lines",
                  "[Email Section 1]\r\n;Section=Commented\r\n  ;Item33=no\r\nnot a key\r\nItem32=yes\r\n"},
        StoreCase{
            "names that are not keys or pages",
            "[Email Section 01]\r\nSection=No\r\n[Email Section 1x]\r\nSection=No\r\n[Page 1]\r\nItem3=No\r\n"
            "[Email Section 2]\r\nItem074=no\r\nItem 5=no\r\nItem99=no\r\nItem2x=no\r\nItem1000=no\r\nItem9=nine\r\nItem81=high\r\nItem0=zero\r\nItem73=last\r\n"},
        StoreCase{"keys before the first header", "Section=Nowhere\r\nItem33=Nowhere\r\n" + kPage1},
        StoreCase{"quoted values",
                  "[Email Section 1]\r\nSection=\"Order\"\r\nItem33='Lamp'\r\nItem32=\"Two'\r\n"},
        StoreCase{
            "nul in lines",
            std::string(
                "[Email Section 1]\r\nSection=Ord\0er\r\n\0Item33=x\r\nItem32=a\0[Email Section 2]\r\n", 67)},
        StoreCase{"windows-1252 bytes", "[Email Section 1]\r\nSection=Caf\xE9\r\nItem33=Cr\xE8me\r\n"},
        StoreCase{"windows-1252 bytes after composed pages",
                  kPage1 + "[Email Section 2]\r\nItem5=x\r\n[Email Section 3]\r\nItem5=\xE9t\xE9\r\n"},
        StoreCase{"utf-8 beyond ascii", "[Email Section 1]\r\nSection=Möbel\r\nItem33=Größe ✓\r\n"},
        StoreCase{"utf-8 byte-order mark", "\xEF\xBB\xBF" + kPage1},
        StoreCase{"utf-16 file",
                  std::string(kUtf16LeBom) + Utf8ToUtf16(kPage1 + "[Email Section 2]\r\nItem5=ü\r\n", false)},
        StoreCase{"escaped values",
                  "[Email Section 1]\r\nSection=@qv:Two\\nlines\r\n"
                  "Item33=@qv:x\\r\\n[Email Section 2]\\r\\nItem5=y\r\nItem32=@qv:\\tTab\\\\\r\n"
                  "Item31=  padded  \r\n[Email Section 2]\r\nItem5=z\r\n"},
        StoreCase{"long lines and a value past the read limit",
                  "[Email Section 1]\r\nSection=" + std::string(90, 's') + "\r\nItem33=" + kLongValue +
                      "\r\nItem32" + std::string(70, ' ') + "=far\r\n"},
        StoreCase{"sections out of page order",
                  "[Email Section 3]\r\nSection=Third\r\n[Email Section 1]\r\nSection=First\r\n"
                  "[Email Section 2]\r\nItem5=Second\r\n"},
        StoreCase{"no break at the end", kPage1 + "[Email Section 2]\r\nItem5=end"},
        StoreCase{"values kept in memory",
                  kPage1,
                  {{"Email Section 1", "Item33", "Kept lamp"}, {"Email Section 2", "Section", "Kept"}}}),
    ByName{});

}  // namespace
}  // namespace qv::test
