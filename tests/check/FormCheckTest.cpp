// The checker against broken scripts, line by line as it prints them, and against
// every form this project ships or shows.
#include "check/FormCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "check/ScriptScan.h"
#include "platform/FileOps.h"
#include "platform/Profile.h"
#include "store/Script.h"
#include "support/TestProgram.h"

namespace qv::check {
namespace {

using test::TempFolder;

// Starts with the eight bytes of the PNG signature; what follows is no real image data. The cases
// that expect no finding about pictures show that this is enough for the checker.
constexpr std::string_view kPng = "\x89PNG\r\n\x1A\n and the rest of a picture";

// A working two-page form: lines 1 to 8. Each case adds its lines from line 9 on.
constexpr std::string_view kHeader =
    "[Script]\n"
    "FormTitle=Desk Move\n"
    "PageBitmap=page.png\n"
    "TitleBitmap=title.png\n"
    "TotalPages=2\n"
    "Alias=Facilities\n"
    "I1=Welcome.\n"
    "I2=Who are you?\n";

// Splits at LF alone, which is how RunCheck ends its lines here, so a stray CR would stay in a
// line and show up in a comparison. Empty output gives an empty vector, which is what the cases
// without findings expect.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the break and adds no empty line after a final one, so each element is one
  // printed finding.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Checks a script written into a folder that holds the two pictures it names.
std::vector<std::string> CheckOutput(const TempFolder& folder, std::string_view name,
                                     std::string_view script) {
  // Both pictures are written afresh on each call, over files of the same name in the folder. A
  // script that names page.png and title.png therefore gets no picture findings, and a case has to
  // name other files to see one.
  folder.Write("page.png", kPng);
  folder.Write("title.png", kPng);
  // The file name matters beyond the printed text: a script called quorvane.ini is judged as the
  // default form and has stricter rules for its picture keys.
  const std::string path = folder.Write(name, script);
  std::ostringstream out;
  // The exit status is dropped here. Tests that care about it call RunCheck themselves.
  RunCheck({path}, out);
  // The temporary folder differs from run to run, so the loop below cuts its path and the slash
  // after it wherever they occur, also inside messages: "<folder>/form.qvm:3:1: ..." becomes
  // "form.qvm:3:1: ...". Each pass shortens the text, so the loop ends.
  std::string text = out.str();
  // Findings name the file as given; the table shows it by its name alone.
  for (size_t at; (at = text.find(folder.path() + "/")) != std::string::npos;)
    text.erase(at, folder.path().size() + 1);
  // The order of the lines is kept as printed, so the callers test the order of the findings as
  // well as their words.
  return Lines(text);
}

// One row of the table below: a script and everything the checker must print for it. The order of
// the members matters, because the rows are filled in by position.
struct BrokenScript {
  // Used as the end of the test's name, so it must be unique and hold letters and digits only.
  const char* name;
  std::string script;  // the whole file, or the lines after kHeader when `whole` is false
  // The complete output as file:line:column: severity: message, not a selection from it. An empty
  // list says that the script must pass without a word, which several rows use to show that a
  // correct spelling is quiet.
  std::vector<std::string> expected;
  // Comes last and defaults to false, so rows that only add lines to the header can leave it out.
  // A row with its own header, or with text before the header, sets it to true.
  bool whole = false;
};

// Keeps GoogleTest from dumping the raw bytes of the struct when a case fails; it finds this
// function through the type of its argument.
void PrintTo(const BrokenScript& c, std::ostream* os) { *os << c.name; }

// Holds no state of its own. Each case makes its own temporary folder in the test body, so no file
// is carried from one case to the next.
class BrokenScripts : public ::testing::TestWithParam<BrokenScript> {};

TEST_P(BrokenScripts, PrintTheExpectedLines) {
  TempFolder folder;
  const BrokenScript& c = GetParam();
  const std::string script = c.whole ? c.script : std::string(kHeader) + c.script;
  // Compares whole lists, so a finding too many, one too few, or two in another order all fail the
  // case.
  EXPECT_EQ(CheckOutput(folder, "form.qvm", script), c.expected);
}

// The header as a std::string, so that rows can join text to either side of it with +. Rows using
// it set whole to true, or the header would be put in front a second time.
const std::string kTwoPages(kHeader);

// Columns count characters from 1, not bytes. "F2PATTERN1=" takes 11, so in ééé) the bracket, the
// fourth character of the value, is at column 15 although each é is two bytes. For F2LIST2 the
// value starts at 9; nine one-digit choices with commas take 18 and eleven two-digit ones 33, so
// choice 21 is at 60. Findings are expected in order of line and column. Scripts holding a NUL are
// built with an explicit length, because a plain literal would end at the first NUL: 22 bytes
// reach just past the x.
INSTANTIATE_TEST_SUITE_P(
    Checker, BrokenScripts,
    ::testing::Values(
        BrokenScript{
            "MisspeltTotalPages",
            "[Script]\nFormTitle=T\nTotalPage=3\nPageBitmap=page.png\nTitleBitmap=title.png\nAlias=A\n"
            "I1=a\nI2=b\nI3=c\n",
            {"form.qvm:3:1: error: TotalPage is not a known key; did you mean TotalPages?"},
            true},
        BrokenScript{"MissingHeaderKeys",
                     "[Script]\nTotalPages=1\nI1=Hello\n",
                     {"form.qvm:1:1: error: FormTitle is missing; the form cannot start without it",
                      "form.qvm:1:1: warning: PageBitmap is missing; the form shows the built-in picture",
                      "form.qvm:1:1: warning: TitleBitmap is missing; the form shows the built-in picture",
                      "form.qvm:1:1: error: Alias is missing; the form cannot start without it"},
                     true},
        BrokenScript{"EmptyAlias",
                     "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=1\n"
                     "Alias=   \nI1=a\n",
                     {"form.qvm:6:1: error: Alias is empty; the form cannot start without it"},
                     true},
        BrokenScript{"TotalPagesNotANumber",
                     "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=abc\n"
                     "Alias=A\n",
                     {"form.qvm:5:12: error: TotalPages must be a whole number, not \"abc\""},
                     true},
        BrokenScript{
            "TotalPagesZero",
            "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=0\nAlias=A\n",
            {"form.qvm:5:12: error: TotalPages must be at least 1, not 0"},
            true},
        BrokenScript{"TotalPagesBeyondSixteenBits",
                     "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=40000\n"
                     "Alias=A\n",
                     {"form.qvm:5:12: error: TotalPages 40000 is more than the 32767 pages Quorvane accepts"},
                     true},
        // A form with too many pages is refused at once: its pages are not looked at.
        BrokenScript{"TotalPagesBeyondSixteenBitsAlone",
                     "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=40000\n"
                     "Alias=A\nF0FIELD=EDITS\nI40001=x\nTitelBitmap=y\n",
                     {"form.qvm:5:12: error: TotalPages 40000 is more than the 32767 pages Quorvane accepts"},
                     true},
        BrokenScript{"TotalPagesRounded",
                     "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=1.6\n"
                     "Alias=A\nI1=a\nI2=b\n",
                     {"form.qvm:5:12: warning: TotalPages 1.6 is read as 2"},
                     true},
        // Keys in a language: each shown text the form gives in one language but
        // not in another is named, once for a language and its regions (de-CH
        // falls back to de); a translation needs its plain key.
        BrokenScript{
            "MissingTranslations",
            "FormTitle[de]=Umzug\nI1[de-CH]=Gr\xC3\xBC"
            "ezi.\nF2FIELD=EDITS, Contact\nF2FIELD[DE]=EDITS, Kontakt\n"
            "F2SWITCH=1\nF2LABELS=Name\nF2HINT1[de]=Vor- und Nachname\n",
            {"form.qvm:7:1: warning: I1 has no I1[de], which other keys have; it shows in its plain words",
             "form.qvm:8:1: warning: I2 has no I2[de], which other keys have; it shows in its plain words",
             "form.qvm:14:1: warning: F2LABELS has no F2LABELS[de], which other keys have; it shows in its plain "
             "words",
             "form.qvm:15:1: warning: F2HINT1[de] has no plain F2HINT1, which every other language and older "
             "copies read"}},
        BrokenScript{
            "BadLanguageTags",
            "I2[de_CH]=Wer?\nI2[x]=?\n",
            {"form.qvm:9:1: warning: I2[de_CH] is never read: \"de_CH\" is not a language tag such as "
             "de, de-CH or pt-BR",
             "form.qvm:10:1: warning: I2[x] is never read: \"x\" is not a language tag such as de, de-CH "
             "or pt-BR"}},
        BrokenScript{"MisspeltKeysWithALanguage",
                     "F2FEILD[de]=EDITS, Kontakt\nTitelBitmap[pt-BR]=t.png\n",
                     {"form.qvm:9:1: error: F2FEILD[de] is not a known key; did you mean F2FIELD[de]?",
                      "form.qvm:10:1: error: TitelBitmap[pt-BR] is not a known key; did you mean "
                      "TitleBitmap[pt-BR]?"}},
        BrokenScript{
            "LanguageOnKeysThatAreNoText",
            "TotalPages[de]=3\nF2SKIP[de]=1\nF2FIELD=EDITS, Contact\nF2FIELD[de]=RADIOS, Kontakt\n"
            "F2SWITCH=1\nF2LABELS=Name\n",
            {"form.qvm:2:1: warning: FormTitle has no FormTitle[de], which other keys have; it shows in its plain "
             "words",
             "form.qvm:7:1: warning: I1 has no I1[de], which other keys have; it shows in its plain words",
             "form.qvm:8:1: warning: I2 has no I2[de], which other keys have; it shows in its plain words",
             "form.qvm:9:1: warning: TotalPages[de] is never read: TotalPages is no text the form shows",
             "form.qvm:10:1: warning: F2SKIP[de] is never read: F2SKIP is no text the form shows",
             "form.qvm:12:13: warning: F2FIELD[de] names the kind \"RADIOS\", but the page is "
             "\"EDITS\"; only its title is read",
             "form.qvm:14:1: warning: F2LABELS has no F2LABELS[de], which other keys have; it shows in its plain "
             "words"}},
        BrokenScript{"PageBeyondTotalAndPageZero",
                     "F3FIELD=EDITS, Late\nI0=Never\n",
                     {"form.qvm:9:1: error: F3FIELD is for page 3, but TotalPages is 2; it is never read",
                      "form.qvm:10:1: error: I0 is for page 0, which does not exist; pages count from 1"}},
        BrokenScript{
            "MissingInstructions",
            "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=5\nAlias=A\n"
            "I1=a\nI3=c\n",
            {"form.qvm:5:1: warning: page 2 has no instruction I2",
             "form.qvm:5:1: warning: pages 4 to 5 have no instruction (I4 to I5)"},
            true},
        BrokenScript{"LeadingZeroInPageNumber",
                     "F02FIELD=EDITS\n",
                     {"form.qvm:9:1: error: F02FIELD is never read: page numbers are written without leading "
                      "zeros (F2FIELD)"}},
        BrokenScript{"UnknownFieldKind",
                     "F2FIELD=EDIT, Contact\nF2SWITCH=1\nF2LABELS=Name\n",
                     {"form.qvm:9:9: error: \"EDIT\" is not a field kind; did you mean EDITS?"}},
        BrokenScript{
            "FieldKindFarFromAny",
            "F2FIELD=TABLE\n",
            {"form.qvm:9:9: error: \"TABLE\" is not a field kind; the kinds are EDITS, SCROLL, RADIOS, "
             "CHECKS, LISTS and EDITLISTS"}},
        BrokenScript{"SwitchListMissing",
                     "F2FIELD=EDITS, Contact\nF2LABELS=Name\n",
                     {"form.qvm:9:1: error: page 2 shows no field: F2SWITCH is missing",
                      "form.qvm:10:10: warning: label \"Name\" in F2LABELS belongs to no field"}},
        BrokenScript{"SwitchNumbersOutOfRange",
                     "F2FIELD=LISTS, Pick\nF2SWITCH=1, 3\nF2LABELS=A,B\nF2LIST1=x,y\n",
                     {"form.qvm:10:13: error: \"3\" in F2SWITCH is not a field of LISTS (1 or 2)"}},
        BrokenScript{"SwitchNamesNothing",
                     "F2FIELD=EDITS, Contact\nF2SWITCH=01,7\nF2LABELS=A,B\n",
                     {"form.qvm:10:1: error: page 2 shows no field: F2SWITCH names none of 1 to 6",
                      "form.qvm:10:10: error: \"01\" in F2SWITCH is not a field of EDITS (1 to 6)",
                      "form.qvm:10:13: error: \"7\" in F2SWITCH is not a field of EDITS (1 to 6)"}},
        BrokenScript{"SameFieldTwice",
                     "F2FIELD=CHECKS, Items\nF2SWITCH=1,2,1\nF2LABELS=A,B,C\n",
                     {"form.qvm:10:14: error: F2SWITCH names field 1 twice; the later label wins"}},
        BrokenScript{
            "SameFieldTwiceInARow",
            "F2FIELD=CHECKS, Items\nF2SWITCH=1,1,2\nF2LABELS=A,B\n",
            {"form.qvm:10:12: error: F2SWITCH names 1 twice in a row, which ends the list: what follows "
             "is never read",
             "form.qvm:11:12: warning: label \"B\" in F2LABELS belongs to no field"}},
        BrokenScript{
            "FieldsWithoutLabels",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1,2,3\nF2LABELS=Name\n",
            {"form.qvm:10:14: error: field 3 in F2SWITCH is not shown: F2LABELS ends before its label",
             "form.qvm:11:1: warning: field 2 in F2SWITCH has no label in F2LABELS"}},
        BrokenScript{
            "OwnLabelOfAFieldNotShown",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Name\nF2LABEL2=Phone, at work\n",
            {"form.qvm:12:1: warning: F2LABEL2 is never shown: F2SWITCH does not show field 2 of page 2"}},
        BrokenScript{"TypeMisspelt",
                     "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Start\nF2TYPE1=dat\n",
                     {"form.qvm:12:9: error: \"dat\" is not a field type; did you mean date?"}},
        BrokenScript{
            "RangeThatHoldsNoValue",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Age\nF2TYPE1=integer\nF2MIN1=65\nF2MAX1=18\n",
            {"form.qvm:13:1: error: F2MIN1 is above F2MAX1: no value can be entered"}},
        BrokenScript{
            "BoundThatIsNoDate",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Start\nF2TYPE1=date\nF2MIN1=tomorrow\n",
            {"form.qvm:13:8: error: \"tomorrow\" is not a date (YYYY-MM-DD, today, today+N or today-N)"}},
        BrokenScript{
            "PatternWithABracketNeverClosed",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Code\nF2TYPE1=pattern\n"
            "F2PATTERN1=[A-Z\n",
            {"form.qvm:13:12: error: F2PATTERN1 is not a regular expression: the \"[\" at character 1 is never closed"}},
        BrokenScript{
            "PatternRepeatingNothing",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Code\nF2TYPE1=pattern\n"
            "F2PATTERN1=(*x)\n",
            {"form.qvm:13:13: error: F2PATTERN1 is not a regular expression: the \"*\" at character 2 has nothing before it to repeat"}},
        BrokenScript{
            "QuotedPatternWithAGroupNeverClosed",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Code\nF2TYPE1=pattern\n"
            "F2PATTERN1=\"[0-9]+(-[0-9]+\"\n",
            {"form.qvm:13:19: error: F2PATTERN1 is not a regular expression: the \"(\" at character 7 is never closed"}},
        BrokenScript{
            "PatternWithABackwardRange",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Code\nF2TYPE1=pattern\n"
            "F2PATTERN1=[0-9][z-aé]\n",
            {"form.qvm:13:18: error: F2PATTERN1 is not a regular expression: the \"z-a\" at character 7 runs backwards"}},
        BrokenScript{
            "PatternPlaceAfterWideCharacters",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Code\nF2TYPE1=pattern\n"
            "F2PATTERN1=ééé)\n",
            {"form.qvm:13:15: error: F2PATTERN1 is not a regular expression: the \")\" at character 4 closes no \"(\""}},
        BrokenScript{
            "PatternWithABackReferenceToNoGroup",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Code\nF2TYPE1=pattern\n"
            "F2PATTERN1=(a)\\2\n",
            {"form.qvm:13:16: error: F2PATTERN1 is not a regular expression: Back-reference index exceeds current sub-expression count. (at character 5)"}},
        BrokenScript{
            "StartingValueThatBreaksItsRule",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Mail\nF2TYPE1=email\nF2DEFAULT1=nobody\n",
            {"form.qvm:13:12: warning: F2DEFAULT1 breaks its own field's rule: Enter an e-mail address such "
             "as name@example.com."}},
        BrokenScript{
            "TypeOnAnOptionPage",
            "F2FIELD=RADIOS, Choice\nF2SWITCH=1\nF2LABELS=Yes\nF2TYPE1=date\n",
            {"form.qvm:12:1: warning: F2TYPE1 is never read: only the text fields of EDITS pages take a "
             "type, a range, a pattern or a message, and page 2 shows RADIOS"}},
        BrokenScript{"ListFileOnATextPage",
                     "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Name\nF2LISTFILE1=towns.txt\n",
                     {"form.qvm:12:1: warning: F2LISTFILE1 is never read: page 2 shows no list 1"}},
        BrokenScript{
            "RequiredOnTextFields",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Name\nF2REQUIRED=Yes\n",
            {"form.qvm:12:1: warning: F2REQUIRED is never read on EDITS pages: a label beginning with * "
             "makes a text field required"}},
        BrokenScript{
            "RequiredListsWithoutAStar",
            "F2FIELD=LISTS, Pick\nF2SWITCH=1\nF2LABELS=Colour\nF2LIST1=Red\nF2REQUIRED=Yes\n",
            {"form.qvm:13:1: warning: F2REQUIRED asks for nothing: no list label begins with *, which "
             "marks a list required"}},
        BrokenScript{"RequiredListWithAStarIsQuiet",
                     "F2FIELD=LISTS, Pick\nF2SWITCH=1\nF2LABELS=*Colour\nF2LIST1=Red\nF2REQUIRED=Yes\n",
                     {}},
        BrokenScript{"RequiredNeitherYesNorNo",
                     "F2FIELD=CHECKS, Extras\nF2SWITCH=1\nF2LABELS=Bag\nF2REQUIRED=Sure\n",
                     {"form.qvm:12:12: warning: F2REQUIRED is \"Sure\"; only Yes asks for an answer"}},
        BrokenScript{
            "FormIdEmpty",
            "FormId=\n",
            {"form.qvm:9:1: warning: FormId is empty; the form's data files will not say which form they "
             "are from"}},
        BrokenScript{"FormIdMisspelt",
                     "FormIde=it-request\n",
                     {"form.qvm:9:1: error: FormIde is not a known key; did you mean FormId?"}},
        BrokenScript{"ReviewNeitherYesNorNo",
                     "Review=Sure\n",
                     {"form.qvm:9:8: warning: Review is \"Sure\"; only Yes shows the review page before the "
                      "form is sent"}},
        BrokenScript{"ReviewYesOrNoIsQuiet", "Review=yes\n", {}},
        BrokenScript{"ReviewMisspelt",
                     "Reveiw=Yes\n",
                     {"form.qvm:9:1: error: Reveiw is not a known key; did you mean Review?"}},
        BrokenScript{"DefaultOnOptionsIsNeverRead",
                     "F2FIELD=RADIOS, Choice\nF2SWITCH=1,2\nF2LABELS=Yes,No\nF2DEFAULT1=Yes\n",
                     {"form.qvm:12:1: warning: F2DEFAULT1 is never read: only text fields and lists take a "
                      "starting value, and page 2 shows RADIOS"}},
        BrokenScript{
            "DataPartOtherThanJson",
            "DataPart=xml\n",
            {"form.qvm:9:10: warning: DataPart is \"xml\"; only json adds the entries as data to the mail"}},
        BrokenScript{"DataPartJsonIsQuiet", "DataPart=JSON\n", {}},
        BrokenScript{"EncryptKeyFileMissing",
                     "EncryptKey=desk.asc\n",
                     {"form.qvm:9:12: warning: EncryptKey names desk.asc, which is no file inside the form's "
                      "folder; the form cannot be sent until it is"}},
        BrokenScript{
            "EncryptKeyOutsideTheFolder",
            "EncryptKey=../form.qvm\n",
            {"form.qvm:9:12: warning: EncryptKey names ../form.qvm, which is no file inside the form's "
             "folder; the form cannot be sent until it is"}},
        BrokenScript{
            "NameOnAnOptionPage",
            "F2FIELD=RADIOS, Size\nF2SWITCH=1,2\nF2LABELS=S,M\nF2NAME1=small\n",
            {"form.qvm:12:1: warning: F2NAME1 is never read: the data part names an option page's answer "
             "after its section"}},
        BrokenScript{
            "NameWithoutALetter",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Name\nF2NAME1=***\n",
            {"form.qvm:12:9: warning: F2NAME1 holds no letter or digit to name the field by; the data "
             "part names it by its label"}},
        BrokenScript{"HintOnABoxIsNeverShown",
                     "F2FIELD=CHECKS, Extras\nF2SWITCH=1\nF2LABELS=Bag\nF2HINT1=For the laptop\n",
                     {"form.qvm:12:1: warning: F2HINT1 is never shown: only text fields, lists and the "
                      "multi-line field take a hint, and page 2 shows CHECKS"}},
        BrokenScript{"HintMisspelt",
                     "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Name\nF2HNIT1=As on your badge\n",
                     {"form.qvm:12:1: error: F2HNIT1 is not a known key; did you mean F2HINT1?"}},
        BrokenScript{"HintOfAListIsQuiet",
                     "F2FIELD=LISTS, Pick\nF2SWITCH=1\nF2LABELS=Colour\nF2LIST1=Red\nF2HINT1=Any will do\n",
                     {}},
        BrokenScript{"OwnLabelMisspelt",
                     "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Name\nF2LABLE1=Name, as on your badge\n",
                     {"form.qvm:12:1: error: F2LABLE1 is not a known key; did you mean F2LABEL1?"}},
        BrokenScript{
            "OwnLabelStarOnAnOption",
            "F2FIELD=RADIOS, Choice\nF2SWITCH=1,2\nF2LABELS=Yes,No\nF2LABEL1=*Yes, please\n",
            {"form.qvm:12:10: warning: *Yes, please: only EDITS and SCROLL fields can be required; the "
             "asterisk is shown as written"}},
        BrokenScript{
            "RadiosNobodyCanChoose",
            "F2FIELD=RADIOS, Choice\nF2SWITCH=7,8\nF2LABELS=Yes,No\n",
            {"form.qvm:10:1: error: page 2 has no option button to choose, so Next always stops with "
             "\"You must choose an option.\"",
             "form.qvm:10:10: error: \"7\" in F2SWITCH is not a field of RADIOS (1 to 6)",
             "form.qvm:10:12: error: \"8\" in F2SWITCH is not a field of RADIOS (1 to 6)"}},
        BrokenScript{
            "RequiredMarkOnOptions",
            "F2FIELD=RADIOS, Choice\nF2SWITCH=1,2\nF2LABELS=*Yes,No\n",
            {"form.qvm:11:10: warning: *Yes: only EDITS and SCROLL fields can be required; the asterisk "
             "is shown as written"}},
        BrokenScript{"ListsWithoutChoicesAndTooMany",
                     "F2FIELD=LISTS, Pick\nF2SWITCH=1,2\nF2LABELS=A,B\n"
                     "F2LIST2=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\n",
                     {"form.qvm:9:1: warning: list 1 of page 2 has no choices: F2LIST1 is missing",
                      "form.qvm:12:60: warning: F2LIST2 has 21 choices; only the first 20 are shown"}},
        BrokenScript{
            "ListOnAPageWithoutLists",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Name\nF2LIST1=a,b\n",
            {"form.qvm:12:1: warning: F2LIST1 is never read: page 2 is not a LISTS or EDITLISTS page"}},
        BrokenScript{
            "SkipListsThatNeverApply",
            "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=4\nAlias=A\n"
            "I1=a\nF1SKIP=1\nI2=b\nF2SKIP=1\nI3=c\nF3FIELD=RADIOS, R\nF3SWITCH=1,2\nF3LABELS=Yes,No\n"
            "F3SMARTRADIO=RECORD\nI4=d\nF4SKIP=2\n",
            {"form.qvm:8:1: warning: page 1 is always shown; F1SKIP is never applied",
             "form.qvm:10:1: warning: F2SKIP never applies: no page before page 2 records a choice",
             "form.qvm:17:1: warning: the last page is always shown; F4SKIP is never applied"},
            true},
        BrokenScript{
            "SkipItemsNoRecordingPageOffers",
            "[Script]\nFormTitle=T\nPageBitmap=page.png\nTitleBitmap=title.png\nTotalPages=4\nAlias=A\n"
            "I1=a\nI2=b\nF2FIELD=RADIOS, R\nF2SWITCH=1,2\nF2LABELS=Yes,No\nF2SMARTRADIO=record\n"
            "I3=c\nF3SKIP=2,5,x\nI4=d\n",
            {"form.qvm:14:10: warning: no page before page 3 records option 5",
             "form.qvm:14:12: warning: \"x\" in F3SKIP is not an option number (1 to 6); it never matches"},
            true},
        BrokenScript{
            "RecordingThatRecordsNothing",
            "F2FIELD=EDITS, Contact\nF2SWITCH=1\nF2LABELS=Name\nF2SMARTRADIO=RECORD\nF1SMARTRADIO=yes\n",
            {"form.qvm:12:1: warning: page 2 has no option buttons, so F2SMARTRADIO records nothing",
             "form.qvm:13:14: warning: F1SMARTRADIO is \"yes\"; only RECORD turns recording on"}},
        BrokenScript{
            "MissingAndUnreadablePictures",
            "[Script]\nFormTitle=T\nPageBitmap=pictures\\page.bmp\nTitleBitmap=form.qvm\nTotalPages=1\n"
            "Alias=A\nI1=a\n",
            {"form.qvm:3:12: warning: picture pictures\\page.bmp cannot be found (pictures/page.bmp)",
             "form.qvm:4:13: warning: picture form.qvm is not a PNG, BMP, JPEG or GIF picture"},
            true},
        BrokenScript{"MisspeltPageKeysAndUnknownKeys",
                     "F2FEILD=EDITS, Contact\nF2SWTICH=1\nAuthor=Me\n",
                     {"form.qvm:9:1: error: F2FEILD is not a known key; did you mean F2FIELD?",
                      "form.qvm:10:1: error: F2SWTICH is not a known key; did you mean F2SWITCH?",
                      "form.qvm:11:1: warning: Author is not a key Quorvane reads"}},
        BrokenScript{"SecondSectionAndKey",
                     "FormTitle=Other\n[SCRIPT]\nAlias=B\n",
                     {"form.qvm:9:1: warning: FormTitle is given again; only the first, on line 2, is read",
                      "form.qvm:10:2: warning: [SCRIPT] is given again; only the first, on line 1, is read"}},
        BrokenScript{
            "StrayLineAndKeyBeforeAnySection",
            "Note=before\n" + kTwoPages + "TotalPages 2\n",
            {"form.qvm:1:1: warning: Note stands before any [section] and is never read",
             "form.qvm:10:1: warning: this line is neither a key=value pair, a [section] nor a ; comment, "
             "and is ignored"},
            true},
        BrokenScript{
            "MisspeltSection",
            "[Scirpt]\nFormTitle=T\n",
            {"form.qvm:1:2: error: [Scirpt] is not a section Quorvane reads; did you mean [Script]?"},
            true},
        BrokenScript{"NoScriptSection",
                     "[Settings]\nFontSize=10\n",
                     {"form.qvm:1:1: error: there is no [Script] section, so this file holds no form"},
                     true},
        BrokenScript{"NulByte",
                     std::string("[Script]\nFormTitle=T\0x\n", 22),
                     {"form.qvm:2:12: error: this is not a text file: it holds a NUL byte"},
                     true},
        // UTF-16 is read as the program reads it: here it holds no section at all.
        BrokenScript{"Utf16WithoutScriptSection",
                     std::string("\xFF\xFE[\0S\0", 6),
                     {"form.qvm:1:1: error: there is no [Script] section, so this file holds no form"},
                     true},
        BrokenScript{"BytesNeitherUtf8NorWindows1252",
                     kTwoPages + "; caf\xE9 \x81\n",
                     {"form.qvm:9:8: error: byte 0x81 is neither UTF-8 nor Windows-1252 text"},
                     true},
        BrokenScript{"ControlCharacter",
                     kTwoPages + "I3=\x01\n",
                     {"form.qvm:9:1: error: I3 is for page 3, but TotalPages is 2; it is never read",
                      "form.qvm:9:4: error: control character 0x01 is not text"},
                     true}),
    [](const ::testing::TestParamInfo<BrokenScript>& info) { return std::string(info.param.name); });

// The default form of the settings file cannot start without its picture keys; a
// form from a file starts on the built-in pictures, so there it is a warning.
TEST(Checker, PictureKeysAreNeededByTheDefaultFormOnly) {
  TempFolder folder;
  // Complete but for PageBitmap and TitleBitmap, so the two lines about them are the whole output
  // and nothing else can blur the difference between the two runs.
  const std::string script = "[Script]\nFormTitle=T\nTotalPages=1\nAlias=A\nI1=a\n";
  EXPECT_EQ(CheckOutput(folder, "form.qvm", script),
            (std::vector<std::string>{
                "form.qvm:1:1: warning: PageBitmap is missing; the form shows the built-in picture",
                "form.qvm:1:1: warning: TitleBitmap is missing; the form shows the built-in picture"}));
  // The very same text under the settings file's name. Lower case is enough to be taken for it,
  // and both warnings turn into errors.
  EXPECT_EQ(CheckOutput(folder, "quorvane.ini", script),
            (std::vector<std::string>{
                "quorvane.ini:1:1: error: PageBitmap is missing; the form cannot start without it",
                "quorvane.ini:1:1: error: TitleBitmap is missing; the form cannot start without it"}));
}

// A form in the user's settings file of an installed program names pictures in the
// shipped folder, where the program finds them.
TEST(Checker, AnInstalledSettingsFileFindsItsPicturesWhereTheProgramDoes) {
  // Lays out a small installed system under one temporary folder: the program in usr/bin, the
  // pictures in usr/share/quorvane, the user's settings in config and a separate form in forms. No
  // picture lies beside either script.
  TempFolder root;
  const std::string shipped = root.File("usr/share/quorvane");
  std::filesystem::create_directories(root.File("usr/bin"));
  root.Write("usr/share/quorvane/page.png", kPng);
  root.Write("usr/share/quorvane/title.png", kPng);
  // The header names page.png and title.png without a folder, so whether they are found depends on
  // where the checker looks.
  const std::string settings = root.Write("config/QUORVANE.INI", std::string(kHeader));
  const std::string programFolder = root.File("usr/bin");
  // A named string, because the lambda below hands out a pointer into it. It has to live as long
  // as that pointer may be used.
  const std::string home = root.File("home");
  // The lambda stands in for the environment: it answers HOME and gives null for every other name.
  // The result therefore does not depend on the variables of the machine that runs the test.
  ProgramFolders folders = ChooseProgramFolders(programFolder, [&](const char* name) -> const char* {
    return std::string_view(name) == "HOME" ? home.c_str() : nullptr;
  });
  // Everything below is about separate folders, so the test stops here if this layout is taken for
  // a portable copy.
  ASSERT_FALSE(folders.portable);
  // Points the settings folder at the place where the test wrote its file, in place of the folder
  // worked out from HOME.
  folders.settings = root.File("config");

  // The source still has no fallback folder, so the first check looks for the pictures beside the
  // settings file alone. Its two findings are the two missing pictures.
  FormSource source = SourceOfFile(settings);
  EXPECT_EQ(CheckFormScript(settings, source).size(), 2u) << "beside the settings file there is nothing";
  // Same file and same source as before, with the fallback as the one change. That the findings
  // then vanish shows that the fallback is what finds the pictures.
  source.pictureFallback = PictureFallbackFolder(folders, programFolder, settings);
  EXPECT_EQ(source.pictureFallback, shipped);
  EXPECT_TRUE(CheckFormScript(settings, source).empty());
  // Another form finds no pictures there.
  const std::string form = root.Write("forms/form.qvm", std::string(kHeader));
  // This form lies outside the settings folder, so the answer is an empty string. The shipped
  // pictures thus cannot hide the fact that a form's own pictures are missing.
  EXPECT_EQ(PictureFallbackFolder(folders, programFolder, form), "");
}

// The picture row names the folder; the table cannot know it in advance.
TEST(Checker, ListFilesAreReadAsTheProgramReadsThemAndRepeatsAreNamedByLine) {
  TempFolder folder;
  folder.Write("towns.txt", "Leeds, West Yorkshire\r\nYork\r\n\r\n  Leeds, West Yorkshire \r\n");
  // The file exists and can be read but has only blank lines, so it tests a list without choices
  // and not a missing file.
  folder.Write("empty.txt", "\r\n  \r\n");
  const std::string script = std::string(kHeader) +
                             "F2FIELD=LISTS, Pick\nF2SWITCH=1,2\nF2LABELS=Town,Size\n"
                             "F2LISTFILE1=towns.txt\nF2LISTFILE2=empty.txt\nF2LIST2=S,M\n";
  // A finding points at the key in the form that names the list file. The place inside the list
  // file, towns.txt:4, is part of the message.
  EXPECT_EQ(
      CheckOutput(folder, "form.qvm", script),
      (std::vector<std::string>{
          "form.qvm:12:13: warning: towns.txt:4: \"Leeds, West Yorkshire\" is already on line 1",
          "form.qvm:13:13: warning: list file empty.txt cannot be used (empty.txt): it holds no choices; the "
          "list shows F2LIST2 instead"}))
      << "F2LIST1 is missing, but the file gives the list its choices; the folder is left out of the path";
}

TEST(Checker, MissingPictureNamesTheFullPath) {
  TempFolder folder;
  folder.Write("page.png", kPng);
  // The picture is named with a backslash and a folder that does not exist. The page.png in the
  // top folder must not be taken in its place.
  const std::string path = folder.Write("f.qvm", "[Script]\nFormTitle=T\nPageBitmap=pics\\p.png\n");
  // Calls the checker directly, because CheckOutput would cut away the folder path that this test
  // is about.
  const std::vector<Finding> findings = CheckFormScript(path);
  // The message shows the name as the form writes it and then the path that was tried, with the
  // backslash turned into a slash.
  const std::string expected = "picture pics\\p.png cannot be found (" + folder.path() + "/pics/p.png)";
  // Looks for this one message among the findings. The script also lacks TotalPages and Alias, so
  // it gives others that are of no interest here.
  EXPECT_TRUE(
      std::any_of(findings.begin(), findings.end(), [&](const Finding& f) { return f.message == expected; }));
}

TEST(Checker, WindowsFilesReadAsTheProgramReadsThem) {
  TempFolder folder;
  // CRLF, Windows-1252 text, quotes and comment lines, names in any case.
  std::string script(
      "; made on Windows\r\n[script]\r\nformtitle=\"Caf\xE9 order\"\r\nPageBitmap=page.png\r\n"
      "TitleBitmap=title.png\r\ntotalpages= 1 \r\nALIAS=Kitchen\r\ni1=Welcome\r\n");
  // An empty list is a strict test: a single key not recognised because of its case, or a number
  // not read because of its blanks, would print a line.
  EXPECT_EQ(CheckOutput(folder, "win.qvm", script), std::vector<std::string>{});
}

TEST(Checker, SeveralFilesAreEachCheckedAndAnyErrorFails) {
  TempFolder folder;
  // Written by hand because this test passes several paths to one RunCheck, which CheckOutput
  // cannot do.
  folder.Write("page.png", kPng);
  folder.Write("title.png", kPng);
  const std::string good = folder.Write("good.qvm", kHeader);
  const std::string warned = folder.Write("warned.qvm", std::string(kHeader) + "Author=Me\n");
  // Gives five findings: FormTitle, PageBitmap, TitleBitmap and Alias are missing, and TotalPages
  // is not a number.
  const std::string bad = folder.Write("bad.qvm", "[Script]\nTotalPages=x\n");
  std::ostringstream out;
  // Warnings alone leave the status at 0. The clean file prints nothing, not even its name, so the
  // warning is the only line of output.
  EXPECT_EQ(RunCheck({good, warned}, out), 0);
  EXPECT_EQ(Lines(out.str()),
            std::vector<std::string>{warned + ":9:1: warning: Author is not a key Quorvane reads"});
  std::ostringstream out2;
  // The faulty file comes first on purpose: the clean one checked after it must not reset the
  // status to 0.
  EXPECT_EQ(RunCheck({bad, good}, out2), 1);
  // All five lines come from bad.qvm, so the check did not stop at its first error.
  EXPECT_EQ(Lines(out2.str()).size(), 5u);
  EXPECT_EQ(FirstErrorLine(bad, CheckFormScript(bad)),
            "bad.qvm:1: FormTitle is missing; the form cannot start without it");
}

// The scan points at the very line the reader takes each value from.
TEST(Checker, ScanAgreesWithTheProfileReader) {
  // Mixes CR LF, lone LF and lone CR as line ends, since line numbers are only right if the scan
  // ends lines at all three. It also holds a key before any section, a key A in another section, a
  // commented key, a repeated key, a line without = and a second Script section.
  const std::string text =
      "Early=1\r\n[Other]\r\nA=1\r\n[ script ]\r\n  A = \"one\" \r\n;A=comment\r\nA=two\r\nB\r\n"
      "[Script]\rA=three\rC=x\n";
  const ScriptScan scan = ScriptScan::Of(text);
  // Both sides work on the same bytes, so a difference between them is one of rules and not of
  // input.
  const ProfileSnapshot reader = ProfileSnapshot::Parse(text);
  // Section and key match in any case, and the blanks inside "[ script ]" do not count. The A of
  // [Other], the comment ;A and the later A=two must all be passed over.
  const ScannedLine* a = scan.FirstKey("Script", "a");
  // ASSERT and not EXPECT, because the lines below read through the pointer.
  ASSERT_NE(a, nullptr);
  // Lines count from 1: Early, [Other], its A, [ script ] and then this one.
  EXPECT_EQ(a->line, 5);
  EXPECT_EQ(a->nameColumn, 3);
  // In "  A = "one" " the name is at 3, the = at 5 and the opening quote at 7. The column points
  // at the quote, while the reader returns the value without its quotes.
  EXPECT_EQ(a->valueColumn, 7);
  EXPECT_EQ(reader.Lookup("Script", "A"), "one");
  // Both sides must leave the second Script section unread. If the scan found C there, the checker
  // would approve a key that the program does not see.
  EXPECT_EQ(scan.FirstKey("Script", "C"), nullptr);  // in the second Script section
  EXPECT_EQ(reader.Lookup("Script", "C"), std::nullopt);
  // Counts [Other], [ script ] and [Script]. A repeated section is an entry of its own, and the
  // key before the first section does not make one.
  EXPECT_EQ(scan.sections().size(), 3u);
}

// Everything the project ships or shows to form authors checks clean.
std::string ReadSource(const std::string& relative) {
  std::string bytes;
  // EXPECT, because an ASSERT cannot be used in a function that returns a value. A file that
  // cannot be read marks the test as failed, and the test goes on with whatever bytes holds.
  EXPECT_TRUE(ReadWholeFile(std::string(QUORVANE_SOURCE_DIR) + "/" + relative, bytes)) << relative;
  return bytes;
}

// Turns the inside of a <pre> block back into the plain text that a reader of the manual sees and
// would copy into a file.
std::string Unescape(std::string html) {
  // &amp; has to stay last. Text written as "&amp;lt;" then ends as "&lt;"; with &amp; first it
  // would go on to become "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  // Tags go before the entities are turned back. In the other order "&lt;name&gt;" would first
  // become "<name>" and then be deleted as a tag.
  html = std::regex_replace(html, std::regex("<[^>]+>"), "");
  // For each entity the search starts again from the front until none is left. Every replacement
  // is shorter than what it replaces, so this ends.
  for (const auto& [entity, text] : entities)
    for (size_t at; (at = html.find(entity)) != std::string::npos;)
      html.replace(at, std::strlen(entity), text);
  return html;
}

// Form scripts shown in the README (```ini blocks) and the manual (<pre> blocks)
// that hold a [Script] section.
std::vector<std::string> DocumentedForms() {
  std::vector<std::string> forms;
  // Kept in a named variable because the regex iterator holds positions inside the string and does
  // not copy it. The same goes for the regex below; the manual is handled in the same way.
  const std::string readme = ReadSource("README.md");
  // [\s\S] stands for any character including a line break, which a plain dot does not match. The
  // ? makes the match stop at the first closing fence; without it one match would run on to the
  // last fence in the README.
  const std::regex fenced("```ini\n([\\s\\S]*?)```");
  for (std::sregex_iterator it(readme.begin(), readme.end(), fenced), end; it != end; ++it)
    if ((*it)[1].str().find("[Script]") != std::string::npos) forms.push_back((*it)[1].str());
  const std::string manual = ReadSource("docs/manual.html");
  // Matches just the bare <pre> tag: a block whose tag has an attribute is not picked up, so its
  // form would go unchecked.
  const std::regex pre("<pre>([\\s\\S]*?)</pre>");
  for (std::sregex_iterator it(manual.begin(), manual.end(), pre), end; it != end; ++it) {
    // Unescaped before the search for [Script], because markup inside the block could split that
    // word. The README's blocks are plain text and need no such step.
    std::string block = Unescape((*it)[1].str());
    if (block.find("[Script]") != std::string::npos) forms.push_back(block);
  }
  // And the example forms shipped beside the bundled one.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(QUORVANE_SOURCE_DIR) + "/examples"))
    if (entry.path().extension() == ".qvm")
      forms.push_back(ReadSource("examples/" + entry.path().filename().string()));
  // README forms come first, then the manual's, then the example files in whatever order the
  // folder lists them. The bundled QUORVANE.INI has another extension and is checked by its own
  // test.
  return forms;
}

TEST(ShippedForms, BundledFormChecksClean) {
  std::ostringstream out;
  // Checked where it lies in the source tree, so its pictures must really be there, unlike in the
  // tests that go through CheckOutput.
  EXPECT_EQ(RunCheck({std::string(QUORVANE_SOURCE_DIR) + "/examples/QUORVANE.INI"}, out), 0);
  // The status is 0 for warnings too, so the empty output is what shows that the form is clean.
  EXPECT_EQ(out.str(), "");
}

TEST(ShippedForms, EveryExampleInTheReadmeTheManualAndExamplesChecksClean) {
  // The least count asked for below keeps the test honest: if the patterns stopped matching the
  // documents, the loop would have nothing to check and would pass.
  const std::vector<std::string> forms = DocumentedForms();
  // The README's first form, the manual's worked example and the shipped example at least.
  ASSERT_GE(forms.size(), 3u);
  for (const std::string& form : forms) {
    // A new folder for each form, so that copy_file does not meet a file already there, which it
    // treats as an error.
    TempFolder folder;
    // The examples sit beside what Quorvane ships with them (its pictures and list
    // files), as in the shipped folder of an installed copy; the README's form is
    // saved in the top folder of the source tree, beside examples/.
    std::filesystem::create_directory(folder.File("examples"));
    // Copies the files that a form may refer to. copy_file throws on a folder, so the entries of
    // examples have to be plain files.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUORVANE_SOURCE_DIR) + "/examples")) {
      const std::string name = entry.path().filename().string();
      // Other forms and the settings file are left out: the form under test is written to the
      // folder by CheckOutput and must not lean on another form.
      if (entry.path().extension() == ".qvm" || name == "QUORVANE.INI") continue;
      std::filesystem::copy_file(entry.path(), folder.File(name));
      // The second copy serves forms that write the folder into the name: page.png and
      // examples/page.png both have to be found.
      std::filesystem::copy_file(entry.path(), folder.File("examples/" + name));
    }
    // CheckOutput writes its own page.png and title.png over the copies in the top folder; those
    // under examples stay as shipped. A failure prints the whole form, since the name example.qvm
    // does not tell which one it was.
    EXPECT_EQ(CheckOutput(folder, "example.qvm", form), std::vector<std::string>{}) << form;
  }
}

}  // namespace
}  // namespace qv::check
