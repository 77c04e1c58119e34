// The Qt line printer: every line reaches the paper in order, long lines whole
// and wrapped, over as many pages as it takes. Printed to PDF directly and
// through a real CUPS queue (cups-pdf, set up by scripts/start-test-services.sh).
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <QPrinterInfo>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "output/Output.h"
#include "qt/print/QtPrinter.h"
#include "support/Commands.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

using qt::QtPrinter;

constexpr const char* kQueue = "QuorvaneTestPDF";
constexpr const char* kRejectingQueue = "QuorvaneTestReject";  // set to refuse every job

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

std::string Quote(const std::string& path) {
  std::string q = "'";
  for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string PdfText(const std::string& pdf) { return RunShell("pdftotext -enc UTF-8 " + Quote(pdf) + " -"); }

int PdfPages(const std::string& pdf) {
  std::string info = RunShell("pdfinfo " + Quote(pdf));
  size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

std::string Marker() {
  std::mt19937_64 random{std::random_device{}()};
  return "QV" + std::to_string(random() % 1000000000ull);
}

// A form text of 200 lines, one of them 300 characters long.
std::vector<std::string> LongFormText(const std::string& marker) {
  std::vector<std::string> lines = {marker + " SERVICE REQUEST - 3/5/97 10:20:30 AM", " ", "[ ORDER ]"};
  for (int i = lines.size() + 1; i <= 200; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "Line %03d: Item text number %03d", i, i);
    lines.push_back(line);
    if (i == 100) {
      std::string longLine = "Comment:";
      for (int w = 0; longLine.size() < 300; ++w) longLine += " word" + std::to_string(w);
      longLine.resize(300);
      lines.back() = longLine;
    }
  }
  return lines;
}

void ExpectAllLinesInOrder(const std::string& text, const std::vector<std::string>& lines) {
  // Wrapping may put a long line on several printed lines and pdftotext adds
  // its own breaks, so the comparison ignores white space: the printed text
  // must be exactly the lines, in order, nothing lost or cut.
  std::string expected;
  for (const std::string& line : lines) expected += line;
  EXPECT_EQ(WithoutBlanks(text), WithoutBlanks(expected));
  size_t from = 0;
  for (const std::string& line : lines) {
    if (WithoutBlanks(line).empty()) continue;
    size_t at = WithoutBlanks(text).find(WithoutBlanks(line), from);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line;
    from = at;
  }
}

PrintResult PrintAll(QtPrinter& printer, const std::string& name, const std::vector<std::string>& lines) {
  PrintResult r = printer.BeginDocument(name);
  if (!r.ok) return r;
  for (const std::string& line : lines) {
    r = printer.PrintLine(line);
    if (!r.ok) return r;
  }
  r = printer.EndDocument();
  if (!r.ok) return r;
  CancelToken never;
  return printer.HandOver(never);
}

// ---- straight to a PDF file ----

TEST(QtPrinterPdf, ThreeLinesLandOnOnePageInOrder) {
  TempFolder folder;
  QtPrinter printer;
  std::string pdf = folder.File("three.pdf");
  printer.SetOutputFile(QString::fromStdString(pdf));
  std::vector<std::string> lines = {"SERVICE REQUEST - 3/5/97 10:20:30 AM", " ", "[ ORDER ]",
                                    "Product: Desk lamp"};
  PrintResult r = PrintAll(printer, "", lines);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(PdfPages(pdf), 1);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
  // Each line its own printed line, top to bottom.
  std::string text = PdfText(pdf);
  EXPECT_LT(text.find("SERVICE REQUEST"), text.find("[ ORDER ]"));
  EXPECT_NE(text.find("[ ORDER ]\n"), std::string::npos);
}

TEST(QtPrinterPdf, TwoHundredLinesAndALongOneFillSeveralPagesWithNothingCut) {
  TempFolder folder;
  QtPrinter printer;
  std::string pdf = folder.File("long.pdf");
  printer.SetOutputFile(QString::fromStdString(pdf));
  std::vector<std::string> lines = LongFormText(Marker());
  PrintResult r = PrintAll(printer, "", lines);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_GE(PdfPages(pdf), 3);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
}

TEST(QtPrinterPdf, AWordWiderThanThePageIsBrokenNotCut) {
  TempFolder folder;
  QtPrinter printer;
  std::string pdf = folder.File("word.pdf");
  printer.SetOutputFile(QString::fromStdString(pdf));
  std::string word;
  for (int i = 0; i < 40; ++i) word += "abcdefghij"[i % 10] + std::to_string(i);
  std::vector<std::string> lines = {"before", word + word + word, "after"};
  ASSERT_TRUE(PrintAll(printer, "", lines).ok);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
}

TEST(QtPrinterPdf, NonAsciiTextArrivesAsWritten) {
  TempFolder folder;
  QtPrinter printer;
  std::string pdf = folder.File("accents.pdf");
  printer.SetOutputFile(QString::fromStdString(pdf));
  std::vector<std::string> lines = {"BESTELLUNG FÜR BÜRO - 3/5/97", "Größe: klein, café"};
  ASSERT_TRUE(PrintAll(printer, "", lines).ok);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
}

TEST(QtPrinterFailures, AreDescribed) {
  TempFolder folder;
  QtPrinter printer;
  PrintResult r = printer.PrintLine("no document");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  r = printer.EndDocument();
  EXPECT_FALSE(r.ok);

  r = printer.BeginDocument("No Such Printer Anywhere");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "the printer No Such Printer Anywhere is not installed");
  EXPECT_EQ(r.kind, PrintError::NoPrinter);

  printer.SetOutputFile(QString::fromStdString(folder.File("missing folder/out.pdf")));
  r = printer.BeginDocument("");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("could not be written"), std::string::npos) << r.error;
}

// ---- through the CUPS queue ----

class QtPrinterCups : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QPrinterInfo::printerInfo(kQueue).isNull() || QPrinterInfo::printerInfo(kRejectingQueue).isNull()) {
      // The queue is made by the services script, which is safe to run again.
      RunShell(std::string(QUORVANE_SOURCE_DIR) + "/scripts/start-test-services.sh >/dev/null 2>&1");
    }
  }

  // Where cups-pdf puts a job of this user: its Out setting, else the usual places.
  static std::vector<std::string> OutputFolders() {
    const passwd* pw = ::getpwuid(::getuid());
    std::string home = pw ? pw->pw_dir : "/root";
    std::string user = pw ? pw->pw_name : "root";
    std::vector<std::string> folders;
    std::ifstream conf("/etc/cups/cups-pdf.conf");
    for (std::string line; std::getline(conf, line);) {
      if (line.rfind("Out ", 0) != 0 && line.rfind("AnonDirName ", 0) != 0) continue;
      std::string path = line.substr(line.find(' ') + 1);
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
    for (int tries = 0; tries < 1200; ++tries) {  // the queue works in the background
      for (const std::string& folder : OutputFolders()) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
          const std::string name = e.path().filename().string();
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
  printer.SetDocumentName(QString::fromStdString("quorvane-" + marker));
  std::vector<std::string> lines = {marker + " SERVICE REQUEST - 3/5/97 10:20:30 AM", "Product: Desk lamp",
                                    "Quantity: 2"};
  PrintResult r = PrintAll(printer, kQueue, lines);
  ASSERT_TRUE(r.ok) << r.error;
  std::string pdf = FindPdf(marker);
  ASSERT_FALSE(pdf.empty()) << "cups-pdf wrote no PDF with the job";
  ExpectAllLinesInOrder(PdfText(pdf), lines);
  std::filesystem::remove(pdf);
}

TEST_F(QtPrinterCups, TwoHundredLinesGoThroughTheQueueOverSeveralPages) {
  ASSERT_FALSE(QPrinterInfo::printerInfo(kQueue).isNull())
      << "no CUPS queue " << kQueue << ": run scripts/start-test-services.sh";
  std::string marker = Marker();
  QtPrinter printer;
  printer.SetDocumentName(QString::fromStdString("quorvane-" + marker));
  std::vector<std::string> lines = LongFormText(marker);
  PrintResult r = PrintAll(printer, kQueue, lines);
  ASSERT_TRUE(r.ok) << r.error;
  std::string pdf = FindPdf(marker);
  ASSERT_FALSE(pdf.empty()) << "cups-pdf wrote no PDF with the job";
  EXPECT_GE(PdfPages(pdf), 3);
  ExpectAllLinesInOrder(PdfText(pdf), lines);
  std::filesystem::remove(pdf);
}

TEST_F(QtPrinterCups, AQueueThatRefusesJobsIsAPrintFailureWithTheReasonCupsGives) {
  ASSERT_FALSE(QPrinterInfo::printerInfo(kRejectingQueue).isNull())
      << "no CUPS queue " << kRejectingQueue << ": run scripts/start-test-services.sh";
  QtPrinter printer;
  PrintResult r = PrintAll(printer, kRejectingQueue, {"Product: Desk lamp"});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.kind, PrintError::Refused);
  EXPECT_NE(r.error.find("not accepting jobs"), std::string::npos) << r.error;

  // Through Print in the File menu: one message, never the silence of a printed job.
  TestProgram t;
  t.program.printer = &printer;
  t.program.mainWindow.caption = "Service Request";
  t.program.pageCount = 1;
  t.ui.printerAnswers.push_back({PrinterChoice::Outcome::Chosen, kRejectingQueue, ""});
  PrintFormText(t.program);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0].rfind("Printing has failed due to the printer QuorvaneTestReject is "
                                   "not accepting jobs",
                                   0),
            0u)
      << t.ui.messages[0];
  EXPECT_EQ(t.ui.messages[0].find(".."), std::string::npos);
}

}  // namespace
}  // namespace qv::test
