// The Qt line printer: every line reaches the paper in order, long lines whole
// and wrapped, over as many pages as it takes. Printed to PDF directly and
// through a real CUPS queue (cups-pdf, set up by scripts/start-test-services.sh).
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cups/cups.h>

#include <QApplication>
#include <QComboBox>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTimer>
#include <map>
#include <optional>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "output/Output.h"
#include "qt/PrinterFactory.h"
#include "qt/print/QtPrinter.h"
#include "support/Commands.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

using qt::QtPrinter;

// Both names must match the queues that the services script creates; SetUpTestSuite runs that
// script when either is missing.
constexpr const char* kQueue = "QuorvaneTestPDF";
constexpr const char* kRejectingQueue = "QuorvaneTestReject";  // set to refuse every job

// Returns what the command writes to standard output; error output is not collected. The exit code
// is -1 when the command did not exit normally, and stays untouched when the shell could not be
// started at all.
std::string RunShell(const std::string& command, int* exitCode = nullptr) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = ::pclose(pipe);
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// Makes a path one shell word. Inside single quotes only the quote itself needs care: it closes
// the quoting, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string Quote(const std::string& path) {
  std::string q = "'";
  for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The final "-" sends the text to standard output, where RunShell picks it up. UTF-8 lets the
// tests compare umlauts byte for byte with their own strings.
std::string PdfText(const std::string& pdf) { return RunShell("pdftotext -enc UTF-8 " + Quote(pdf) + " -"); }

// Reads the number after "Pages:", which is six characters long; stoi skips the blanks in between.
// A file that is missing or cannot be read gives no such line and counts as 0 pages.
int PdfPages(const std::string& pdf) {
  std::string info = RunShell("pdfinfo " + Quote(pdf));
  size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The cast matters for UTF-8 text: its bytes may be negative as plain char, and isspace is
// undefined for such values.
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// A random name of up to nine digits, put into titles and texts so that a test finds its own job
// among those of earlier or parallel runs.
std::string Marker() {
  std::mt19937_64 random{std::random_device{}()};
  return "QV" + std::to_string(random() % 1000000000ull);
}

// A form text of 200 lines, one of them 300 characters long.
std::vector<std::string> LongFormText(const std::string& marker) {
  // Three opening lines, then numbers 4 to 200, so the total is exactly 200 and each numbered line
  // stands at the position it names.
  std::vector<std::string> lines = {marker + " SERVICE REQUEST - 3/5/97 10:20:30 AM", " ", "[ ORDER ]"};
  for (int i = lines.size() + 1; i <= 200; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "Line %03d: Item text number %03d", i, i);
    lines.push_back(line);
    if (i == 100) {
      std::string longLine = "Comment:";
      // Words are added until the line has at least 300 characters, then it is cut to exactly 300.
      // The growing numbers make each word different, so a lost piece shows up.
      for (int w = 0; longLine.size() < 300; ++w) longLine += " word" + std::to_string(w);
      longLine.resize(300);
      lines.back() = longLine;
    }
  }
  return lines;
}

// The printed text without the "Page n of m" at the foot of each page.
std::string WithoutFooters(const std::string& text) {
  // The footer falls between form lines in the extracted text and would break the comparison with
  // the lines that were sent.
  return std::regex_replace(text, std::regex(R"(Page [0-9]+ of [0-9]+)"), "");
}

// Collects the footers in the order in which the pages appear, so a test can compare numbering and
// page count in one step.
std::vector<std::string> Footers(const std::string& text) {
  std::vector<std::string> found;
  const std::regex footer(R"(Page [0-9]+ of [0-9]+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), footer); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  return found;
}

void ExpectAllLinesInOrder(const std::string& printed, const std::vector<std::string>& lines) {
  // Wrapping may put a long line on several printed lines and pdftotext adds
  // its own breaks, so the comparison ignores white space: the printed text
  // must be exactly the lines, in order, nothing lost or cut.
  const std::string text = WithoutFooters(printed);
  // The comparison of the whole text catches lost, added and doubled text. The loop after it
  // mainly names the first line that is missing or out of place.
  std::string expected;
  for (const std::string& line : lines) expected += line;
  EXPECT_EQ(WithoutBlanks(text), WithoutBlanks(expected));
  size_t from = 0;
  for (const std::string& line : lines) {
    if (WithoutBlanks(line).empty()) continue;
    size_t at = WithoutBlanks(text).find(WithoutBlanks(line), from);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
    // The search goes on from the start of the match, not its end, so two equal neighbours match
    // at the same place; their number is covered by the whole-text comparison above.
    from = at;
  }
}

qt::JobSettings Titled(const std::string& title) {
  qt::JobSettings settings;
  settings.title = QString::fromStdString(title);
  return settings;
}

// Takes a document through the order the printer needs: begin, lines, end, hand over. The first
// step that fails ends the run and its result is returned, so callers see the original error. An
// empty name goes with a printer that has been given an output file.
PrintResult PrintAll(QtPrinter& printer, const std::string& name, const std::vector<std::string>& lines) {
  PrintResult r = printer.BeginDocument(name);
  if (!r.ok) return r;
  for (const std::string& line : lines) {
    r = printer.PrintLine(line);
    if (!r.ok) return r;
  }
  r = printer.EndDocument();
  if (!r.ok) return r;
  // A token that nobody cancels, so the hand-over runs to its own end.
  CancelToken never;
  return printer.HandOver(never);
}

// ---- straight to a PDF file ----

// A printer that writes a PDF file of the test's own.
class QtPrinterPdf : public ::testing::Test {
 protected:
  // Must be declared before pdf, whose initial value asks the folder for a path; members are
  // initialised in the order of declaration.
  TempFolder folder;
  QtPrinter printer;
  const std::string pdf = folder.File("form.pdf");

  // The output file is set before any document begins. That is why the tests of this fixture can
  // pass an empty printer name and need no queue.
  void SetUp() override { printer.SetOutputFile(QString::fromStdString(pdf)); }
};

TEST_F(QtPrinterPdf, ThreeLinesLandOnOnePageInOrder) {
  std::vector<std::string> lines = {"SERVICE REQUEST - 3/5/97 10:20:30 AM", " ", "[ ORDER ]",
                                    "Product: Desk lamp"};
  PrintResult r = PrintAll(printer, "", lines);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(PdfPages(pdf), 1);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
  // Each line its own printed line, top to bottom.
  std::string text = PdfText(pdf);
  EXPECT_LT(text.find("SERVICE REQUEST"), text.find("[ ORDER ]"));
  // The comparison above ignores white space, so this line break is what shows that the heading
  // was not run together with the line after it.
  EXPECT_NE(text.find("[ ORDER ]\n"), std::string::npos);
}

TEST_F(QtPrinterPdf, TwoHundredLinesAndALongOneFillSeveralPagesWithNothingCut) {
  std::vector<std::string> lines = LongFormText(Marker());
  PrintResult r = PrintAll(printer, "", lines);
  ASSERT_TRUE(r.ok) << r.error;
  // Only a lower bound, because the exact number of pages depends on the fonts of the machine.
  EXPECT_GE(PdfPages(pdf), 3);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
}

TEST_F(QtPrinterPdf, AWordWiderThanThePageIsBrokenNotCut) {
  std::string word;
  // Forty letters, each followed by its number, make 40 + 10 + 60 = 110 characters. Three of them
  // in a row are 330 characters without a blank, so there is no place to wrap between words.
  for (int i = 0; i < 40; ++i) word += "abcdefghij"[i % 10] + std::to_string(i);
  std::vector<std::string> lines = {"before", word + word + word, "after"};
  ASSERT_TRUE(PrintAll(printer, "", lines).ok);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
}

TEST_F(QtPrinterPdf, NonAsciiTextArrivesAsWritten) {
  // Umlauts and accents take two bytes each in UTF-8; a printer that read the text byte by byte
  // would put other characters on the paper.
  std::vector<std::string> lines = {"BESTELLUNG FÜR BÜRO - 3/5/97", "Größe: klein, café"};
  ASSERT_TRUE(PrintAll(printer, "", lines).ok);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
}

// A form text of `count` lines under two sections.
std::vector<std::string> FormOfLines(int count) {
  // Six fixed lines come first and numbered rooms fill the rest: a count of 80 ends with "Room 79:
  // 4.12". A count below six still gives the six fixed lines.
  std::vector<std::string> lines = {
      "DESK MOVE - 3/5/97 10:20:30 AM", " ", "[ WHO ]", "Name: Ada Lovelace", " ", "[ WHERE ]"};
  for (int i = static_cast<int>(lines.size()); i < count; ++i)
    lines.push_back("Room " + std::to_string(i) + ": 4.12");
  return lines;
}

// The words of a PDF with their boxes, in points from the page's top left.
struct Word {
  // Both y values grow downwards, so yMin is the upper edge of the word and yMax the lower one.
  std::string text;
  int page;
  double xMin, yMin, xMax, yMax;
};
// Turns the -bbox output of pdftotext into words, line by line and one word to a line. The page is
// not part of a word's own entry, so it is counted from the page tags passed on the way and starts
// at 1.
std::vector<Word> PdfWords(const std::string& pdf) {
  const std::string html = RunShell("pdftotext -bbox " + Quote(pdf) + " -");
  std::vector<Word> words;
  int page = 0;
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::istringstream in(html);
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos) ++page;
    std::smatch m;
    if (std::regex_search(line, m, word))
      words.push_back({m[5], page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}
// Gives the first exact match in document order, or null. The pointer leads into the caller's
// vector, which must stay alive and unchanged while it is used.
const Word* FindWord(const std::vector<Word>& words, const std::string& text) {
  for (const Word& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

TEST_F(QtPrinterPdf, ATwoPageFormIsNumberedPageOneOfTwoAndTwoOfTwo) {
  const std::vector<std::string> lines = FormOfLines(80);
  ASSERT_TRUE(PrintAll(printer, "", lines).ok);
  ASSERT_EQ(PdfPages(pdf), 2);
  const std::string text = PdfText(pdf);
  // The total "of 2" is already on the first page, so the whole form must be laid out before page
  // one is printed.
  EXPECT_EQ(Footers(text), (std::vector<std::string>{"Page 1 of 2", "Page 2 of 2"}));
  ExpectAllLinesInOrder(text, lines);
}

TEST_F(QtPrinterPdf, ThePageHasTwoCentimetreMarginsAHeadingAndSectionsAboveATenPointBody) {
  ASSERT_TRUE(PrintAll(printer, "", FormOfLines(12)).ok);
  const std::vector<Word> words = PdfWords(pdf);
  ASSERT_FALSE(words.empty());
  // PDF boxes are in points, 72 to the inch: 20 mm / 25.4 * 72 is about 56.7.
  const double twoCm = 20 / 25.4 * 72;
  double left = 1e9, top = 1e9;
  for (const Word& w : words) {
    // The smallest values over all words give the edge of the printed area. Left must lie between
    // about 54.7 and 58.7, top between about 55.7 and 62.7.
    left = std::min(left, w.xMin);
    top = std::min(top, w.yMin);
  }
  EXPECT_NEAR(left, twoCm, 2.0);
  EXPECT_GE(top, twoCm - 1.0);
  EXPECT_LE(top, twoCm + 6.0);

  const Word* heading = FindWord(words, "DESK");
  const Word* section = FindWord(words, "WHERE");
  const Word* body = FindWord(words, "Lovelace");
  ASSERT_TRUE(heading && section && body);
  // pdftotext's box is the font's size, ascent to descent.
  const double bodySize = body->yMax - body->yMin;
  EXPECT_GE(bodySize, 10.0);
  // The box is somewhat taller than the nominal font size, so the upper limit is 11 * 1.25 = 13.75
  // points.
  EXPECT_LE(bodySize, 11.0 * 1.25);
  EXPECT_GT(heading->yMax - heading->yMin, bodySize * 1.3);
  EXPECT_GT(section->yMax - section->yMin, bodySize);
  // A section heading stands apart: more room above it than between body lines.
  const Word* before = FindWord(words, "Name:");
  const Word* after = FindWord(words, "Room");
  ASSERT_TRUE(before && after);
  // Compares the gap between "Name:" and the heading with the gap between the heading and "Room".
  // With 4 points below the heading, more than 6 are needed above it.
  EXPECT_GT(section->yMin - before->yMax, (after->yMin - section->yMax) * 1.5);
  // The footer sits at the foot of the page, inside the bottom margin's line.
  const Word* footer = FindWord(words, "Page");
  ASSERT_TRUE(footer);
  // Measured from the top edge, 600 points lies in the lower part of both A4 (842 points high) and
  // Letter (792).
  EXPECT_GT(footer->yMin, 600);
}

TEST_F(QtPrinterPdf, APageRangePrintsThosePagesNumberedAsInTheWhole) {
  qt::JobSettings settings;
  // Only page 2 is asked for. The form is still laid out as a whole, so the one page that comes
  // out keeps its footer "Page 2 of 2".
  settings.pages.addPage(2);
  printer.SetJobSettings(settings);
  const std::vector<std::string> lines = FormOfLines(80);
  ASSERT_TRUE(PrintAll(printer, "", lines).ok);
  EXPECT_EQ(PdfPages(pdf), 1);
  const std::string text = PdfText(pdf);
  EXPECT_EQ(Footers(text), std::vector<std::string>{"Page 2 of 2"});
  // The title stands on page 1 and must be absent, while the last line of the form belongs to page
  // 2.
  EXPECT_EQ(text.find("DESK MOVE"), std::string::npos);
  EXPECT_NE(text.find(lines.back()), std::string::npos);
}

TEST(QtPrinterFailures, AreDescribed) {
  TempFolder folder;
  QtPrinter printer;
  // Lines and the end of a document need a successful BeginDocument first; without it both calls
  // report an error instead of doing nothing silently.
  PrintResult r = printer.PrintLine("no document");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  r = printer.EndDocument();
  EXPECT_FALSE(r.ok);

  // No output file has been set at this point, so the name is looked up among the installed
  // printers.
  r = printer.BeginDocument("No Such Printer Anywhere");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "the printer No Such Printer Anywhere is not installed");
  EXPECT_EQ(r.kind, PrintError::NoPrinter);

  // The folder in this path does not exist. The failure has to come from BeginDocument, before any
  // line is accepted.
  printer.SetOutputFile(QString::fromStdString(folder.File("missing folder/out.pdf")));
  r = printer.BeginDocument("");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("could not be written"), std::string::npos) << r.error;
}

// ---- the dialog's choices as job options ----

struct DialogChoice {
  // One row of the table: a choice made on a QPrinter and the options expected from it. The choice
  // is a plain function pointer, so the lambdas in the table cannot capture anything.
  const char* name;
  void (*choose)(QPrinter&);
  std::vector<std::pair<std::string, std::string>> options;  // beside the paper's and colour's
  // Sides the dialog offers only for a printer that prints both; a PDF printer drops them.
  std::optional<QPrinter::DuplexMode> sides = std::nullopt;
};
// GoogleTest finds this function by its name and the type's namespace, and prints the name of the
// case instead of the raw bytes of the struct.
void PrintTo(const DialogChoice& choice, std::ostream* os) { *os << choice.name; }

class JobOptions : public ::testing::TestWithParam<DialogChoice> {};

TEST_P(JobOptions, EveryChoiceOfTheDialogBecomesItsCupsOption) {
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);  // no queue's limits on what may be chosen
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setColorMode(QPrinter::Color);
  printer.setDuplex(QPrinter::DuplexNone);
  GetParam().choose(printer);
  qt::JobSettings settings = qt::SettingsOf(printer);
  // Set on the finished settings because the PDF printer would not keep a two-sided mode; the step
  // from settings to options is still tested.
  if (GetParam().sides) settings.duplex = GetParam().sides;
  std::map<std::string, std::string> options;
  for (const auto& [name, value] : qt::CupsOptions(settings)) options[name] = value;
  // What every case gives before its own choice. The maps are compared as a whole, so an option
  // nobody chose, such as copies for a single copy, fails the test.
  std::map<std::string, std::string> expected = {
      {"media", "iso_a4_210x297mm"}, {"print-color-mode", "color"}, {"sides", "one-sided"}};
  // Assignment replaces a basic value of the same name: the Letter case overwrites the A4 media,
  // and LongEdge overwrites "one-sided".
  for (const auto& [name, value] : GetParam().options) expected[name] = value;
  EXPECT_EQ(options, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, JobOptions,
    ::testing::Values(
        DialogChoice{"AsItOpens", [](QPrinter&) {}, {}},
        DialogChoice{"ThreeCopies",
                     [](QPrinter& p) { p.setCopyCount(3); },
                     {{"copies", "3"}, {"multiple-document-handling", "separate-documents-collated-copies"}}},
        DialogChoice{
            "TwoCopiesUncollated",
            [](QPrinter& p) {
              p.setCopyCount(2);
              p.setCollateCopies(false);
            },
            {{"copies", "2"}, {"multiple-document-handling", "separate-documents-uncollated-copies"}}},
        DialogChoice{"PagesTwoToThree",
                     [](QPrinter& p) {
                       p.setPrintRange(QPrinter::PageRange);
                       p.setFromTo(2, 3);
                     },
                     {{"page-ranges", "2-3"}}},
        DialogChoice{"APageList",
                     [](QPrinter& p) {
                       p.setPrintRange(QPrinter::PageRange);
                       p.setPageRanges(QPageRanges::fromString(QStringLiteral("1,3-4")));
                     },
                     {{"page-ranges", "1,3-4"}}},
        DialogChoice{
            "LongEdge", [](QPrinter&) {}, {{"sides", "two-sided-long-edge"}}, QPrinter::DuplexLongSide},
        DialogChoice{
            "ShortEdge", [](QPrinter&) {}, {{"sides", "two-sided-short-edge"}}, QPrinter::DuplexShortSide},
        DialogChoice{"Letter",
                     [](QPrinter& p) { p.setPageSize(QPageSize(QPageSize::Letter)); },
                     {{"media", "na_letter_8.5x11in"}}},
        DialogChoice{"Grayscale",
                     [](QPrinter& p) { p.setColorMode(QPrinter::GrayScale); },
                     {{"print-color-mode", "monochrome"}}}),
    [](const ::testing::TestParamInfo<DialogChoice>& info) { return std::string(info.param.name); });

// ---- through the CUPS queue ----

class QtPrinterCups : public ::testing::Test {
 protected:
  // Runs once before the first test of this group. The script's result is not looked at here; each
  // test asserts that its queue exists and names the script if it does not.
  static void SetUpTestSuite() {
    if (QPrinterInfo::printerInfo(kQueue).isNull() || QPrinterInfo::printerInfo(kRejectingQueue).isNull()) {
      // The queue is made by the services script, which is safe to run again.
      RunShell(std::string(QUORVANE_SOURCE_DIR) + "/scripts/start-test-services.sh >/dev/null 2>&1");
    }
  }

  // Where cups-pdf puts a job of this user: its Out setting, else the usual places.
  static std::vector<std::string> OutputFolders() {
    // A user without an entry in the password database is treated as root, so home and user name
    // always have a value.
    const passwd* pw = ::getpwuid(::getuid());
    std::string home = pw ? pw->pw_dir : "/root";
    std::string user = pw ? pw->pw_name : "root";
    std::vector<std::string> folders;
    std::ifstream conf("/etc/cups/cups-pdf.conf");
    for (std::string line; std::getline(conf, line);) {
      // Only lines that begin with one of the two settings count, which also passes over lines
      // commented out with "#". The path is everything after the first blank.
      if (line.rfind("Out ", 0) != 0 && line.rfind("AnonDirName ", 0) != 0) continue;
      std::string path = line.substr(line.find(' ') + 1);
      // Replaces each occurrence of the two placeholders: for a user ada with the home /home/ada,
      // ${HOME}/PDF becomes /home/ada/PDF.
      for (auto [from, to] : {std::pair<std::string, std::string>{"${HOME}", home}, {"${USER}", user}})
        for (size_t at; (at = path.find(from)) != std::string::npos;) path.replace(at, from.size(), to);
      folders.push_back(path);
    }
    for (std::string f :
         {home + "/PDF", "/var/spool/cups-pdf/" + user, std::string("/var/spool/cups-pdf/ANONYMOUS")})
      folders.push_back(f);
    return folders;
  }

  // Waits for the PDF of the job: cups-pdf names it after the job's title, which
  // holds the marker; it is ready once it reads back with the marker in it.
  static std::string FindPdf(const std::string& marker) {
    // 1200 tries with a pause of 100 ms wait at least two minutes before an empty path is
    // returned.
    for (int tries = 0; tries < 1200; ++tries) {  // the queue works in the background
      for (const std::string& folder : OutputFolders()) {
        std::error_code ec;
        // With the error code a folder that does not exist yields no entries instead of throwing;
        // several of the candidates are usually absent.
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
          const std::string name = e.path().filename().string();
          // The name is checked first, so pdftotext is started only for files that can belong to
          // this job.
          if (e.path().extension() != ".pdf" || name.find(marker) == std::string::npos) continue;
          if (PdfText(e.path().string()).find(marker) != std::string::npos) return e.path().string();
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
};

TEST_F(QtPrinterCups, ThreeLinesGoThroughTheQueue) {
  ASSERT_FALSE(QPrinterInfo::printerInfo(kQueue).isNull())
      << "no CUPS queue " << kQueue << ": run scripts/start-test-services.sh";
  std::string marker = Marker();
  QtPrinter printer;
  // The marker is needed twice: in the title, from which the PDF gets its name, and in the first
  // line, by which FindPdf sees that the file is complete.
  printer.SetJobSettings(Titled("quorvane-" + marker));
  std::vector<std::string> lines = {marker + " SERVICE REQUEST - 3/5/97 10:20:30 AM", "Product: Desk lamp",
                                    "Quantity: 2"};
  PrintResult r = PrintAll(printer, kQueue, lines);
  ASSERT_TRUE(r.ok) << r.error;
  std::string pdf = FindPdf(marker);
  ASSERT_FALSE(pdf.empty()) << "cups-pdf wrote no PDF with the job";
  ExpectAllLinesInOrder(PdfText(pdf), lines);
  // Reached even when a line is missing, because an ASSERT in the helper returns only from the
  // helper. The user's PDF folder is not left filling up.
  std::filesystem::remove(pdf);
}

TEST_F(QtPrinterCups, TwoHundredLinesGoThroughTheQueueOverSeveralPages) {
  ASSERT_FALSE(QPrinterInfo::printerInfo(kQueue).isNull())
      << "no CUPS queue " << kQueue << ": run scripts/start-test-services.sh";
  std::string marker = Marker();
  QtPrinter printer;
  printer.SetJobSettings(Titled("quorvane-" + marker));
  std::vector<std::string> lines = LongFormText(marker);
  PrintResult r = PrintAll(printer, kQueue, lines);
  ASSERT_TRUE(r.ok) << r.error;
  std::string pdf = FindPdf(marker);
  ASSERT_FALSE(pdf.empty()) << "cups-pdf wrote no PDF with the job";
  EXPECT_GE(PdfPages(pdf), 3);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
  std::filesystem::remove(pdf);
}

// The attributes CUPS keeps for `job`, each as its text ("3", "two-sided-long-edge").
std::map<std::string, std::string> JobAttributes(int job) {
  // Stays empty when the server gives no answer, so callers must check for a name before they read
  // it.
  std::map<std::string, std::string> found;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  // cupsDoRequest frees the request itself; only the response is left to delete.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    // Entries without a name separate the groups of attributes in a response and carry no value.
    if (!ippGetName(a)) continue;
    char value[1024];
    ippAttributeString(a, value, sizeof value);
    found[ippGetName(a)] = value;
  }
  ippDelete(response);
  return found;
}

TEST_F(QtPrinterCups, TheDialogsChoicesAndTheFormsTitleReachTheJob) {
  ASSERT_FALSE(QPrinterInfo::printerInfo(kQueue).isNull())
      << "no CUPS queue " << kQueue << ": run scripts/start-test-services.sh";
  const std::string marker = Marker();
  // As the print dialog leaves them.
  QPrinter chosen;
  // The choices are made on a QPrinter and read back with SettingsOf, the same path the dialog's
  // result takes, instead of filling in the settings by hand.
  chosen.setPrinterName(kQueue);
  chosen.setCopyCount(3);
  chosen.setPrintRange(QPrinter::PageRange);
  chosen.setFromTo(1, 1);
  chosen.setPageSize(QPageSize(QPageSize::A5));
  chosen.setColorMode(QPrinter::GrayScale);
  // The choices Qt's dialog keeps for CUPS alone: Page Set and Reverse.
  chosen.printEngine()->setProperty(static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00),
                                    QStringList{"page-set", "odd", "outputorder", "reverse"});
  qt::JobSettings settings = qt::SettingsOf(chosen);
  // The title is no choice of the dialog, so it is added after SettingsOf; it must come back as
  // the job's name.
  settings.title = QString::fromStdString("Desk Move " + marker);
  QtPrinter printer;
  printer.SetJobSettings(settings);
  const std::vector<std::string> lines = {marker + " DESK MOVE - 3/5/97 10:20:30 AM", "Name: Ada"};
  const PrintResult r = PrintAll(printer, kQueue, lines);
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_GT(printer.LastJob(), 0);

  const std::map<std::string, std::string> job = JobAttributes(printer.LastJob());
  // Looking with count first keeps at() from throwing when an attribute is missing; the failure
  // then shows an empty value beside the expected one.
  EXPECT_EQ(job.count("job-name") ? job.at("job-name") : "", "Desk Move " + marker);
  EXPECT_EQ(job.count("copies") ? job.at("copies") : "", "3");
  EXPECT_EQ(job.count("page-ranges") ? job.at("page-ranges") : "", "1-1");
  // The test queue prints one side only, so CUPS keeps "one-sided" whatever is
  // asked: the sides are seen in the options below.
  EXPECT_EQ(job.count("media") ? job.at("media") : "", "iso_a5_148x210mm");
  EXPECT_EQ(job.count("print-color-mode") ? job.at("print-color-mode") : "", "monochrome");
  EXPECT_EQ(job.count("page-set") ? job.at("page-set") : "", "odd");
  EXPECT_EQ(job.count("outputorder") ? job.at("outputorder") : "", "reverse");
  // The PDF is only cleaned up here. A job without one does not fail the test, but FindPdf then
  // waits its full time.
  const std::string pdf = FindPdf(marker);
  if (!pdf.empty()) std::filesystem::remove(pdf);
}

TEST_F(QtPrinterCups, WithoutADialogTheJobIsNamedAfterTheFormInItsFirstLine) {
  ASSERT_FALSE(QPrinterInfo::printerInfo(kQueue).isNull())
      << "no CUPS queue " << kQueue << ": run scripts/start-test-services.sh";
  const std::string marker = Marker();
  QtPrinter printer;
  // No settings are given, so the name has to come from the text: the first line is used up to the
  // " - " before the date.
  const PrintResult r =
      PrintAll(printer, kQueue, {"DESK MOVE " + marker + " - 3/5/97 10:20:30 AM", "Name: Ada"});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_GT(printer.LastJob(), 0);
  const std::map<std::string, std::string> job = JobAttributes(printer.LastJob());
  EXPECT_EQ(job.count("job-name") ? job.at("job-name") : "", "DESK MOVE " + marker);
  EXPECT_EQ(job.count("copies"), 0u);  // one copy: the queue's default, nothing asked
  const std::string pdf = FindPdf(marker);
  if (!pdf.empty()) std::filesystem::remove(pdf);
}

// The newest job of `queue` named `title`; 0 when there is none.
int JobNamed(const char* queue, const std::string& title) {
  cups_job_t* jobs = nullptr;
  // The 0 asks for the jobs of all users, and finished jobs are included because the queue may be
  // done before this call. On an error the count is negative, the loop does not run and the result
  // is 0.
  const int count = cupsGetJobs(&jobs, queue, 0, CUPS_WHICHJOBS_ALL);
  int found = 0;
  for (int i = 0; i < count; ++i)
    if (jobs[i].title && title == jobs[i].title) found = std::max(found, jobs[i].id);
  cupsFreeJobs(count, jobs);
  return found;
}

TEST_F(QtPrinterCups, TheCopiesChosenInThePrintDialogOfTheModuleAndTheFormsTitleReachTheJob) {
  ASSERT_FALSE(QPrinterInfo::printerInfo(kQueue).isNull())
      << "no CUPS queue " << kQueue << ": run scripts/start-test-services.sh";
  const std::string marker = Marker();
  const std::string title = "Desk Move " + marker;
  // The same list of places goes to the dialog and to the printer made after it, so both look for
  // the print module in the same folders.
  const std::vector<std::string> places = qt::PrintModulePlaces(QUORVANE_BINARY_DIR);

  // The user picks the queue, sets Copies to 3 and presses Print.
  bool filledIn = false;
  // Set up before the dialog opens, because ChooseSystemPrinter returns only when the dialog is
  // closed. The timer fires as soon as the dialog's own event loop runs.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog) return;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
    if (printers && copies) {
      printers->setCurrentIndex(printers->findText(kQueue));
      copies->setValue(3);
      // findText gives -1 for an unknown queue, which selects nothing; comparing the current text
      // catches that.
      filledIn = printers->currentText() == kQueue;
    }
    // Called by name, as the dialog is known here only as a QWidget. It runs even when the boxes
    // were not found, so the dialog closes and the assertion below can report it.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  const PrinterChoice choice = qt::ChooseSystemPrinter(nullptr, places, title);
  ASSERT_TRUE(filledIn) << "the print dialog has no printer list and copies box to fill in";
  ASSERT_EQ(choice.outcome, PrinterChoice::Outcome::Chosen);
  ASSERT_EQ(choice.printerName, kQueue);

  // Only the printer's name is handed on by the test. The three copies and the title must reach
  // this printer from the dialog without further help.
  std::unique_ptr<Printer> printer = qt::MakeSystemPrinter(places);
  ASSERT_TRUE(printer->BeginDocument(choice.printerName).ok);
  ASSERT_TRUE(printer->PrintLine("DESK MOVE " + marker + " - 3/5/97 10:20:30 AM").ok);
  ASSERT_TRUE(printer->PrintLine("Name: Ada").ok);
  ASSERT_TRUE(printer->EndDocument().ok);
  CancelToken never;
  const PrintResult handed = printer->HandOver(never);
  ASSERT_TRUE(handed.ok) << handed.error;

  // The marker in the title makes it unique, so the job is found by name, finished or not.
  const int job = JobNamed(kQueue, title);
  ASSERT_GT(job, 0) << "no job named " << title;
  const std::map<std::string, std::string> attributes = JobAttributes(job);
  EXPECT_EQ(attributes.count("copies") ? attributes.at("copies") : "", "3");
  const std::string pdf = FindPdf(marker);
  if (!pdf.empty()) std::filesystem::remove(pdf);
}

TEST_F(QtPrinterCups, AQueueThatRefusesJobsIsAPrintFailureWithTheReasonCupsGives) {
  ASSERT_FALSE(QPrinterInfo::printerInfo(kRejectingQueue).isNull())
      << "no CUPS queue " << kRejectingQueue << ": run scripts/start-test-services.sh";
  QtPrinter printer;
  PrintResult r = PrintAll(printer, kRejectingQueue, {"Product: Desk lamp"});
  EXPECT_FALSE(r.ok);
  // The kind sets a queue that turns the job away apart from a printer that is not installed,
  // which gives NoPrinter.
  EXPECT_EQ(r.kind, PrintError::Refused);
  EXPECT_NE(r.error.find("not accepting jobs"), std::string::npos) << r.error;

  // Through Print in the File menu: one message, never the silence of a printed job.
  TestProgram t;
  // The same printer object is used again after its failed job, so a refusal must leave it fit to
  // begin another document.
  t.program.printer = &printer;
  t.program.mainWindow.caption = "Service Request";
  t.program.pageCount = 1;
  // The answer is queued beforehand: when PrintFormText asks for a printer, it gets the refusing
  // queue without a dialog.
  t.ui.printerAnswers.push_back({PrinterChoice::Outcome::Chosen, kRejectingQueue, ""});
  PrintFormText(t.program);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  // Only the beginning is compared, with the reason from CUPS in the middle of the sentence; what
  // follows it is left open.
  EXPECT_EQ(t.ui.messages[0].rfind("Printing has failed due to the printer QuorvaneTestReject is "
                                   "not accepting jobs",
                                   0),
            0u)
      << t.ui.messages[0];
  // A reason that ends with its own full stop must not give two in a row when it is built into the
  // message.
  EXPECT_EQ(t.ui.messages[0].find(".."), std::string::npos);
}

}  // namespace
}  // namespace qv::test
