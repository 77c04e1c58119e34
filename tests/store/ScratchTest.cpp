/*
 * Checks that form entries and settings survive the trip to their text files and back. Each test
 * makes its own TestProgram, whose temporary folder holds the files, then goes through the store's
 * read and write calls. Some tests write the file by hand or compare its bytes, which pins the
 * format on disk and not just the agreement of writer and reader. The settings tests at the end
 * add the keys that carry a fallback of their own.
 */
#include "store/Scratch.h"

#include <gtest/gtest.h>

#include "platform/Profile.h"
#include "store/Settings.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

using test::TestProgram;

// The parameter is the text to store, exactly as it must come back.
class ScratchRoundTrip : public testing::TestWithParam<std::string> {};

// The second value is written after the first, so a line break that got into the file unescaped
// would upset what follows it. The snapshot is asked in another case, page 2 and PAGE2.26, because
// section and key names match without regard to case.
TEST_P(ScratchRoundTrip, GivesTheTextBackExactly) {
  TestProgram t;
  WriteScratch(t.program, "Page 2", "Page2.26", GetParam());
  WriteScratch(t.program, "Page 2", "Page2.33", "after");
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.26"), GetParam());
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "after");  // the line structure held
  EXPECT_EQ(ScratchSnapshot::Load(t.program).Read("page 2", "PAGE2.26"), GetParam());
}

// No value starts or ends with a blank, since those are trimmed on the way; vertical tabs at the
// ends must stay. Both kinds of line break must come back as they were, and a text that already
// begins with @qv: must not be taken for an escaped one.
INSTANTIATE_TEST_SUITE_P(Values, ScratchRoundTrip,
                         testing::Values("one line", "two\r\nlines", "unix\nlines\n\nend", "C:\\new\\text",
                                         "back\\slash\r\nand more", "\"quoted\"", "'single'",
                                         "@qv:looks escaped", "inner  blanks  kept", "tab\tinside", "a=b;c",
                                         "\vvertical tabs at the ends\v", "\v'quoted between'\v",
                                         "caf\xC3\xA9 \xE2\x82\xAC"),
                         test::ByText());

// These lines lack the @qv: mark, so the backslash and n in C:\new stay two characters. Decoding
// every value would turn them into a line break.
TEST(Scratch, WindowsValuesReadUnchanged) {
  TestProgram t;
  t.folder.Write("SCRATCH1.TXT",
                 "[Page 2]\r\nPage2.33=C:\\new\\text\r\nPage2.32=50% \\n off\r\n"
                 "[Email Section 2]\r\nSection=Order\r\nItem33=Path: C:\\new\\text\r\n");
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "C:\\new\\text");
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.32"), "50% \\n off");
  EXPECT_EQ(ReadScratch(t.program, "Email Section 2", "Item33"), "Path: C:\\new\\text");
}

// A line break is what calls for the mark here; a backslash alone does not, so the path is stored
// as it is. Within a marked value a backslash is doubled, which keeps a real one apart from the
// start of an escape.
TEST(Scratch, OnlyValuesThatNeedItAreEscaped) {
  EXPECT_EQ(EncodeScratchValue("C:\\new\\text"), "C:\\new\\text");
  EXPECT_EQ(EncodeScratchValue("a\r\nb"), "@qv:a\\r\\nb");
  EXPECT_EQ(DecodeScratchValue("@qv:a\\r\\nb\\\\c"), "a\r\nb\\c");
}

TEST(Scratch, BlanksTrimmedAndLongValuesCut) {
  TestProgram t;
  WriteScratch(t.program, "Page 3", "Page3.33", "   Desk lamp   ");
  EXPECT_EQ(ReadScratch(t.program, "Page 3", "Page3.33"), "Desk lamp");
  EXPECT_NE(t.folder.Read("SCRATCH1.TXT").find("Page3.33=Desk lamp\r\n"), std::string::npos);

  // The line break forces the escaped form, which is five characters longer than the text: four
  // for the mark and one more for the break. The limit still counts the text itself, so 3071 of
  // the 3072 characters come back.
  std::string longText(3072, 'x');
  longText[100] = '\n';
  WriteScratch(t.program, "Page 3", "Page3.26", longText);
  std::string back = ReadScratch(t.program, "Page 3", "Page3.26");
  EXPECT_EQ(back, longText.substr(0, 3071));
}

TEST(Scratch, MissingFileSectionOrKeyReadsEmpty) {
  TestProgram t;
  EXPECT_EQ(ReadScratch(t.program, "Page 1", "Page1.33"), "");
  t.folder.Write("SCRATCH1.TXT", "");
  EXPECT_EQ(ReadScratch(t.program, "Page 1", "Page1.33"), "");
}

// Sections and keys land in the order given, and entries of one section share a single header. The
// trim applies here too: "Phone: " is stored as "Phone:".
TEST(Scratch, BatchStoresAPageWhole) {
  TestProgram t;
  ASSERT_TRUE(WriteScratchBatch(t.program, {{"Page 2", "Page2.33", "Desk lamp"},
                                            {"Email Section 2", "Section", "Order"},
                                            {"Email Section 2", "Item33", "Product: Desk lamp"},
                                            {"Email Section 2", "Item32", "Phone: "}}));
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"),
            "[Page 2]\r\nPage2.33=Desk lamp\r\n[Email Section 2]\r\nSection=Order\r\n"
            "Item33=Product: Desk lamp\r\nItem32=Phone:\r\n");
}

// New keys are added at the end of the section and the lines already there keep their place. The
// blanks around 2 are dropped, while the comma and inner blank of the name stay.
TEST(Settings, ReadAndWriteTheSettingsSection) {
  TestProgram t;
  t.WriteSettings("FormTitle=X", "[Settings]\r\nFontSize=12\r\n");
  EXPECT_EQ(ReadSetting(t.program, "FontSize"), "12");
  WriteSetting(t.program, "TotalAutoFill", " 2 ");
  WriteSetting(t.program, "AF1", "Name, Jo");
  EXPECT_EQ(ReadSetting(t.program, "TotalAutoFill"), "2");
  EXPECT_EQ(ReadSetting(t.program, "AF1"), "Name, Jo");
  EXPECT_EQ(t.folder.Read("QUORVANE.INI"),
            "[Script]\r\nFormTitle=X\r\n[Settings]\r\nFontSize=12\r\nTotalAutoFill=2\r\n"
            "AF1=Name, Jo\r\n");
}

TEST(Settings, MissingSettingsFileReadsEmpty) {
  TestProgram t;
  EXPECT_EQ(ReadSetting(t.program, "FontSize"), "");
}

// A key of the table brings its section and fallback with it, so a missing file, a missing key and
// an empty one all read as the fallback. Reading through a loaded snapshot applies the same rule.
TEST(Settings, KeysOfTheTableFallBackWhenMissingOrEmpty) {
  TestProgram t;
  EXPECT_EQ(ReadSetting(t.program, setting::kMailTimeout), "120") << "no settings file";
  t.WriteSettings("FormTitle=X", "[Mail]\r\nTimeout=\r\nTransport=SMTP\r\n[Settings]\r\nTotalAutoFill=3\r\n");
  EXPECT_EQ(ReadSetting(t.program, setting::kMailTimeout), "120") << "an empty key";
  EXPECT_EQ(ReadSetting(t.program, setting::kMailTransport), "SMTP");
  EXPECT_EQ(ReadSetting(t.program, setting::kMailOutbox), "Outbox");
  EXPECT_EQ(ReadSetting(t.program, setting::kTotalAutoFill), "3");
  EXPECT_EQ(ReadSetting(ProfileSnapshot::Load(SettingsPath(t.program)), setting::kMailSendmail),
            "/usr/sbin/sendmail");
  EXPECT_EQ(AutoFillKey(12), "AF12");
}

}  // namespace
}  // namespace qv
