// Printing through the module the program opens on its first print: found beside
// the program, it prints; missing or broken, the job and the print dialog fail
// with the loader's own reason, and the entries stay where they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "output/Output.h"
#include "qt/PrinterFactory.h"
#include "store/Scratch.h"
#include "support/Commands.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Runs pdftotext with "-" as its output file, so the text arrives through the pipe and is read
// until it closes. The result is empty if the pipe cannot be opened, and the tool's exit status is
// dropped, so a failed conversion shows up as text the caller does not find. The path stands in
// single quotes and must hold none itself.
std::string PdfText(const std::string& pdf) {
  std::string out;
  FILE* pipe = ::popen(("pdftotext -enc UTF-8 '" + pdf + "' -").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

TEST(PrintModule, FoundBesideTheProgramItPrintsThroughTheCommonPrinterPort) {
  TempFolder folder;
  const std::string pdf = folder.File("job.pdf");
  std::unique_ptr<Printer> printer = qt::MakeSystemPrinter(qt::PrintModulePlaces(QUORVANE_BINARY_DIR));
  ASSERT_TRUE(printer->BeginDocument(pdf).ok);
  ASSERT_TRUE(printer->PrintLine("DESK MOVE").ok);
  ASSERT_TRUE(printer->PrintLine("Name: Ada").ok);
  // The document is ended before the PDF is read back.
  ASSERT_TRUE(printer->EndDocument().ok);
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("DESK MOVE"), std::string::npos) << text;
  EXPECT_NE(text.find("Name: Ada"), std::string::npos) << text;
}

TEST(PrintModule, AnInstalledCopyFindsItInItsLibraryFolder) {
  const std::vector<std::string> places = qt::PrintModulePlaces("/opt/q/bin");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], "/opt/q/bin/libquorvane_print.so");
  // Normalising works on the text of the path alone, so /opt/q need not exist.
  EXPECT_EQ(std::filesystem::path(places[1]).lexically_normal().string(),
            "/opt/q/" QUORVANE_PRINT_MODULE_DIR "/libquorvane_print.so");
}

// A folder where the module should be, and what the loader says about it.
struct BrokenModule {
  const char* name;
  const char* content;     // null: no file at all
  const char* reasonPart;  // in the message besides the module's path
};
// Failure output names the row instead of dumping its bytes; GoogleTest finds this overload
// because it shares the namespace of BrokenModule.
void PrintTo(const BrokenModule& module, std::ostream* os) { *os << module.name; }

class UnloadableModule : public ::testing::TestWithParam<BrokenModule> {
 protected:
  void SetUp() override {
    if (GetParam().content) folder.Write("libquorvane_print.so", GetParam().content);
    // The installed place of a program in `folder` is outside it: nothing is there either.
    places = qt::PrintModulePlaces(folder.path());
  }
  // rfind from position 0 tests for a prefix. The path expected is the one beside the program,
  // although `places` also holds the installed one.
  void ExpectReason(const std::string& error) const {
    EXPECT_EQ(error.rfind("an error loading the printing module: ", 0), 0u) << error;
    EXPECT_NE(error.find(folder.File("libquorvane_print.so")), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reasonPart), std::string::npos) << error;
  }
  TempFolder folder;
  std::vector<std::string> places;
};

TEST_P(UnloadableModule, FailsTheJobWithTheLoadersReasonAndTriesAgainNextTime) {
  std::unique_ptr<Printer> printer = qt::MakeSystemPrinter(places);
  // The second round uses the same printer, so a failed load must leave it able to report the
  // whole reason again. Lines and the end of a job that never began must fail too.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const PrintResult begun = printer->BeginDocument(folder.File("job.pdf"));
    EXPECT_FALSE(begun.ok);
    EXPECT_EQ(begun.kind, PrintError::ModuleMissing);
    ExpectReason(begun.error);
    EXPECT_FALSE(printer->PrintLine("x").ok);
    EXPECT_FALSE(printer->EndDocument().ok);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("job.pdf")));
}

TEST_P(UnloadableModule, FailsThePrintDialogWithTheSameReason) {
  const PrinterChoice choice = qt::ChooseSystemPrinter(nullptr, places, "Desk Move");
  EXPECT_EQ(choice.outcome, PrinterChoice::Outcome::Failed);
  ExpectReason(choice.error);
}

// The scripted answer stands in for the print dialog, so the failure comes from the job itself.
TEST_P(UnloadableModule, PrintingTheFormSaysWhyAndKeepsTheEntries) {
  TestProgram t;
  std::unique_ptr<Printer> printer = qt::MakeSystemPrinter(places);
  // The program is handed a bare pointer; `printer` stays the owner and must live through
  // PrintFormText.
  t.program.printer = printer.get();
  t.program.mainWindow.caption = "Desk Move";
  t.program.pageCount = 2;
  WriteScratch(t.program, "Email Section 2", "Item33", "Name: Ada");
  t.ui.printerAnswers.push_back({PrinterChoice::Outcome::Chosen, folder.File("job.pdf"), {}});
  PrintFormText(t.program);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  const std::string& message = t.ui.messages[0];
  EXPECT_EQ(message.rfind("Printing has failed due to an error loading the printing module: ", 0), 0u)
      << message;
  EXPECT_NE(message.find(GetParam().reasonPart), std::string::npos) << message;
  EXPECT_EQ(ReadScratch(t.program, "Email Section 2", "Item33"), "Name: Ada");
  // The entry must be in the scratch file on disk as well as readable through the program.
  EXPECT_NE(t.folder.Read("SCRATCH2.TXT").find("Name: Ada"), std::string::npos);
  EXPECT_TRUE(t.program.mainWindow.enabled);
}

// The note is 100 bytes, more than the 64 of a 64-bit ELF header, so the loader reads a full
// header and rejects its first bytes. CutShort has the right first four bytes and nothing after
// them, so its length is the complaint. Its literal is split because E is a hex digit and would be
// taken into the \x7f escape. Row names become test names, so they keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modules, UnloadableModule,
    ::testing::Values(BrokenModule{"Missing", nullptr, "No such file"},
                      BrokenModule{"NotALibrary",
                                   "This is a note left where the module should be; it is longer than the "
                                   "header a library starts with.\n",
                                   "invalid ELF header"},
                      BrokenModule{"CutShort",
                                   "\x7f"
                                   "ELF",
                                   "file too short"}),
    [](const ::testing::TestParamInfo<BrokenModule>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
