// The form without a window: entries exported after walking the bundled form give
// the very form text Submit wrote for them, and are mailed and printed as Submit
// and Print would.
#include "batch/Headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "lifecycle/Lifecycle.h"
#include "output/Output.h"
#include "platform/Sha256.h"
#include "output/SmtpServer.h"
#include "pages/Pages.h"
#include "platform/FileOps.h"
#include "store/Scratch.h"
#include "support/Commands.h"
#include "support/FakeMail.h"
#include "support/FakePrinter.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Splits at CR LF, at a lone LF and at a lone CR, so that texts written with different line ends
// compare equal. For example "a\r\nb\n" and "a\nb" both give the two lines a and b.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // Steps over the LF of a CR LF pair. Without this, the LF would count as a second break and
      // put an empty line after each real one.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  // Keeps a last line that has no break after it. A break at the very end adds no empty line, and
  // empty text gives no lines at all.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The bundled form, walked as a user would: the first request type chosen, then
// changed to "Access rights" after its page was filled.
class BundledFormWalk : public ::testing::Test {
 protected:
  TestProgram t;
  // Full path of walk.qvd, set near the end of SetUp. Request() copies it, so a request has to be
  // built after that point.
  std::string data;

  // An ASSERT that fails in here makes GoogleTest skip the test's body, so the tests can count on
  // the walk having reached Submit.
  void SetUp() override {
    // The settings file with the form, and the two pictures, have to be in the folder before
    // StartUp runs.
    for (const char* file : {"QUORVANE.INI", "page.png", "title.png"})
      std::filesystem::copy_file(std::string(QUORVANE_SOURCE_DIR) + "/examples/" + file, t.folder.File(file));
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    Window& w = t.program.mainWindow;
    NextPage(t.program);  // page 2
    // This text becomes the entry Page2.33, which the incomplete-entry cases look for and take out
    // again.
    w[MainControl::Edit1].text = "Ada Lovelace";
    w[MainControl::Edit4].text = "Analytics";
    NextPage(t.program);  // page 3
    // -1 is a chosen option button and 0 one that is not. The test writes the controls directly,
    // so when it changes the choice further down it also clears this one by hand.
    w[MainControl::Option1].value = -1;
    NextPage(t.program);  // page 4, the equipment
    ASSERT_EQ(t.program.currentPage, 4);
    // Fills a page that the second choice then leaves off the path. The JSON test relies on this:
    // page 4 was visited, yet its entries must not be printed.
    w[MainControl::List1].listIndex = 2;
    PreviousPage(t.program);  // back to page 3, choosing access rights instead
    w[MainControl::Option1].value = 0;
    w[MainControl::Option3].value = -1;
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 6);
    w[MainControl::Check2].value = 1;
    NextPage(t.program);  // the last page
    w[MainControl::Notes].text = "Working from home on Fridays.";
    // Submit: a fake mail service takes the message, so no server is needed.
    t.program.mail = std::make_shared<FakeMail>();
    // Next on the last page is Submit. The fake mail service has to be in place by now, and the
    // one message expected afterwards is Submit's notice.
    NextPage(t.program);
    ASSERT_EQ(t.ui.messages.size(), 1u) << t.ui.messages[0];
    data = t.folder.File("walk.qvd");
    // Copied after Submit and before the scratch store is changed below. From here on the two
    // differ in Page2.33, so a command that read the window's store instead of the data file would
    // show the wrong name.
    ASSERT_TRUE(CopyFileAtomic(ScratchPath(t.program), data).ok);  // what Export writes
    // A window running beside keeps its own entries; the runs below must not touch them.
    WriteScratch(t.program, "Page 2", "Page2.33", "Someone else");
  }

  // Gives program folder, form file, data file and clock, and leaves the other members at their
  // defaults, which a test may then change. The clock is passed by pointer into the fixture, so it
  // outlives the request.
  batch::HeadlessRequest Request() {
    return {t.folder.path(), t.folder.File("QUORVANE.INI"), data, &t.clock};
  }
  // Adds a [Mail] section to the settings that sends to the test's server.
  void MailTo(const SmtpServer& server) {
    // The server must already be running, since its port goes into the text, and the call must
    // come before the command that is to read the settings.
    t.folder.Write("QUORVANE.INI", t.folder.Read("QUORVANE.INI") +
                                       "\r\n[Mail]\r\nTransport=SMTP\r\nServer=smtp://127.0.0.1:" +
                                       std::to_string(server.port()) +
                                       "\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  }
};

TEST_F(BundledFormWalk, ComposeGivesTheFormTextSubmitWrote) {
  // Read before the command runs, so that the comparison near the end also shows that composing
  // leaves the window's own form text as it was.
  const std::string submitted = t.folder.Read("SCRATCH2.TXT");
  ASSERT_NE(submitted.find("Ada Lovelace"), std::string::npos);
  std::ostringstream out, err;
  EXPECT_EQ(batch::ComposeCommand(Request(), out, err), 0) << err.str();
  // Compared line by line, because the printed text and the file may end their lines differently.
  EXPECT_EQ(Lines(out.str()), Lines(submitted));
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(t.folder.Read("SCRATCH2.TXT"), submitted);
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "Someone else");
}

TEST_F(BundledFormWalk, ComposeWithJsonPrintsTheEntriesOfThePathAsTheSchemaSays) {
  batch::HeadlessRequest request = Request();
  request.json = true;
  std::ostringstream out, err;
  ASSERT_EQ(batch::ComposeCommand(request, out, err), 0) << err.str();
  // The schema script takes a path, so the printed JSON is saved first. Write returns the full
  // path of the file.
  const std::string printed = t.folder.Write("printed.json", out.str());
  const CommandResult checked =
      RunCommand({"/usr/bin/python3", std::string(QUORVANE_SOURCE_DIR) + "/tests/output/data_part.py",
                  "document", printed, std::string(QUORVANE_SOURCE_DIR) + "/docs/form-data.schema.json"});
  // Just the first line of the script's output is compared. Output without a line break is
  // compared whole, because substr with npos runs to the end.
  EXPECT_EQ(checked.output.substr(0, checked.output.find('\n')), "Schema: ok") << checked.output;
  // The access-rights path: pages 4 and 5 are skipped, page 6's second box is ticked.
  for (const char* page : {"\"page\": 2,", "\"page\": 3,", "\"page\": 6,", "\"page\": 7,"})
    EXPECT_NE(out.str().find(page), std::string::npos) << page;
  // The comma belongs to the search text: without it, a page number that merely begins with 4
  // would match too.
  EXPECT_EQ(out.str().find("\"page\": 4,"), std::string::npos);
  EXPECT_NE(out.str().find("\"value\": \"Access rights\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"value\": \"Working from home on Fridays.\""), std::string::npos);
}

// The choice recorded on page 3 decides which pages the text holds; entries read
// from a file record the choice the user made last.
TEST_F(BundledFormWalk, EntriesFromAFileRecordTheLastChoice) {
  // Built by hand and never started, so the choice can only come from the entries copied in below.
  Program p;
  p.programFolder = t.folder.path();
  p.commandLine = t.folder.File("QUORVANE.INI");
  p.pageCount = 7;
  // A folder of its own keeps the copy from overwriting the store of the fixture's program. It is
  // set and created before ScratchPath(p) is used as the target.
  p.storeFolder = t.folder.File("copy");
  std::filesystem::create_directory(p.storeFolder);
  ASSERT_TRUE(CopyFileAtomic(data, ScratchPath(p)).ok);
  RestoreRecordedChoice(p);
  // Option 3 was chosen last. A 1 here would mean that the first choice, which the user took back,
  // was still in force.
  EXPECT_EQ(p.recordedChoice, 3);
}

TEST_F(BundledFormWalk, SubmitMailsTheTextThroughTheTestServer) {
  SmtpServer server;
  ASSERT_TRUE(server.running()) << server.error();
  MailTo(server);
  std::ostringstream err;
  EXPECT_EQ(batch::SubmitCommand(Request(), err), 0) << err.str();
  // The notice of success goes to the error stream too, so text on that stream does not mean
  // failure; the exit status does.
  EXPECT_EQ(err.str(), "The message to the mail alias SERVICE DESK has been sent successfully.\n");
  const auto delivered = server.Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  // The notice names the alias, while the recipient handed to the server is the mail address.
  EXPECT_EQ(delivered[0].recipients, std::vector<std::string>{"servicedesk@example.com"});
  EXPECT_NE(delivered[0].raw.find("Ada Lovelace"), std::string::npos);
}

TEST_F(BundledFormWalk, SubmitTellsAFailureAndExitsNonZero) {
  // Nothing is expected to listen on port 1, so the connection fails at once and no test server is
  // needed.
  t.folder.Write("QUORVANE.INI",
                 t.folder.Read("QUORVANE.INI") +
                     "\r\n[Mail]\r\nTransport=SMTP\r\nServer=smtp://127.0.0.1:1\r\nSecurity=None\r\n");
  std::ostringstream err;
  EXPECT_EQ(batch::SubmitCommand(Request(), err), 1);
  // rfind with position 0 asks whether the text starts with the phrase. The reason after it comes
  // from the failed connection and is left out of the comparison.
  EXPECT_EQ(err.str().rfind("Sorry, but this form transfer failed due to ", 0), 0u) << err.str();
}

TEST_F(BundledFormWalk, PrintSendsTheLinesToTheNamedPrinter) {
  FakePrinter printer;
  std::ostringstream err;
  EXPECT_EQ(batch::PrintCommand(Request(), "Office", printer, err), 0);
  EXPECT_EQ(printer.printerName, "Office");
  // The printer gets the same lines that Submit wrote as form text, without their line ends.
  EXPECT_EQ(printer.lines, Lines(t.folder.Read("SCRATCH2.TXT")));
  EXPECT_EQ(printer.ended, 1);
  EXPECT_EQ(err.str(), "The form has been sent to the printer Office.\n");

  // With beginError set the fake turns the job down at its start. The command then builds its
  // message around that text and returns 1.
  FakePrinter refusing;
  refusing.beginError = "the printer is not there";
  std::ostringstream err2;
  EXPECT_EQ(batch::PrintCommand(Request(), "Gone", refusing, err2), 1);
  EXPECT_EQ(err2.str(), "Printing has failed due to the printer is not there.\n");
}

// Entries the window would not let through to Submit: nothing is composed, mailed
// or printed, and each missing entry is named with its page.
struct IncompleteEntries {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters and digits.
  const char* name;
  // Turns the walk's data file into the one to run on.
  std::string (*make)(const std::string& walked);
  std::vector<std::string> problems;  // after "quorvane: <data file>: "
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const IncompleteEntries& c, std::ostream* os) { *os << c.name; }

// The line break before the key and the = after it make the match exact: Page2.33 does not match
// Page2.331. A key on the very first line has no break before it and is not found, and the text
// comes back unchanged.
std::string WithoutLine(std::string text, const std::string& key) {
  const size_t at = text.find("\n" + key + "=");
  if (at == std::string::npos) return text;
  // Removes the line together with its own break. In "A\nK=1\nB\n" the break before K is at 1 and
  // the next at 5, so four characters go from 2 on and "A\nB\n" is left.
  return text.erase(at + 1, text.find('\n', at + 1) - at);
}

// Puts a NUL after each byte, which is little-endian UTF-16 for ASCII text. The braces append two
// characters, so the NUL is kept.
std::string Utf16WithoutByteOrderMark(const std::string& text) {
  std::string out;
  for (char c : text) out += {c, '\0'};
  return out;
}

class HeadlessIncompleteEntries : public BundledFormWalk,
                                  public ::testing::WithParamInterface<IncompleteEntries> {};

TEST_P(HeadlessIncompleteEntries, AreRefusedByEveryCommand) {
  const std::string walked = t.folder.Read("walk.qvd");
  // Guards the cases below: if the walk no longer stored this entry, WithoutLine would change
  // nothing and the case would fail for a misleading reason.
  ASSERT_NE(walked.find("Page2.33=Ada Lovelace"), std::string::npos);
  t.folder.Write("walk.qvd", GetParam().make(walked));
  std::string expected;
  for (const std::string& p : GetParam().problems) expected += "quorvane: " + data + ": " + p + "\n";

  std::ostringstream out, err;
  EXPECT_EQ(batch::ComposeCommand(Request(), out, err), 1);
  EXPECT_EQ(err.str(), expected);
  EXPECT_EQ(out.str(), "");

  // A working server is set up on purpose. With it, an empty delivery list shows that the entries
  // were refused, not that the connection failed.
  SmtpServer server;
  ASSERT_TRUE(server.running()) << server.error();
  MailTo(server);
  std::ostringstream sendErr;
  EXPECT_EQ(batch::SubmitCommand(Request(), sendErr), 1);
  EXPECT_EQ(sendErr.str(), expected);
  EXPECT_TRUE(server.Delivered().empty());

  FakePrinter printer;
  std::ostringstream printErr;
  EXPECT_EQ(batch::PrintCommand(Request(), "Office", printer, printErr), 1);
  EXPECT_EQ(printErr.str(), expected);
  // The fake takes on the name once a job is begun, as the printing test shows, so an empty name
  // means that printing was not even started.
  EXPECT_EQ(printer.printerName, "");
}

// The cases' functions are plain function pointers, so a lambda here must not capture anything.
// Problems are listed in page order, as the commands print them.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessIncompleteEntries,
    testing::Values(IncompleteEntries{"EmptyFile",
                                      [](const std::string&) { return std::string(); },
                                      {"holds no entries of the form IT Service Request"}},
                    IncompleteEntries{"Utf16WithoutByteOrderMark",
                                      Utf16WithoutByteOrderMark,
                                      {"holds no entries of the form IT Service Request"}},
                    IncompleteEntries{"RequiredNameEmpty",
                                      [](const std::string& d) { return WithoutLine(d, "Page2.33"); },
                                      {"page 2: Name is a required field."}},
                    IncompleteEntries{"NoOptionChosen",
                                      [](const std::string& d) {
                                        std::string s = d;
                                        const size_t at = s.find("Page3.22=True");
                                        // 13 is the length of "Page3.22=True". The key stays with
                                        // the value False, so this case covers an option that is
                                        // stored but not chosen, unlike the cases that drop a
                                        // whole line.
                                        return at == std::string::npos ? s
                                                                       : s.replace(at, 13, "Page3.22=False");
                                      },
                                      {"page 3: You must choose an option."}},
                    IncompleteEntries{
                        "RequiredOnTwoPages",
                        [](const std::string& d) {
                          return WithoutLine(WithoutLine(d, "Page2.33"), "Page7.26");
                        },
                        {"page 2: Name is a required field.", "page 7: Details is a required field."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a window the program still keeps its files where the window keeps them:
// an installed copy reads the user's settings and fills the user's Outbox.
TEST_F(BundledFormWalk, SubmitUsesTheFoldersOfTheWindow) {
  // No [Mail] section is added here, so the message is expected as a saved .eml file and no server
  // is involved.
  batch::HeadlessRequest request = Request();
  request.programFolder = t.folder.File("bin");
  std::filesystem::create_directory(request.programFolder);
  // Turns on the three separate folders set below; the program folder itself stays empty.
  request.folders.portable = false;
  request.folders.settings = t.folder.File("config");
  request.folders.state = t.folder.File("state");
  request.folders.data = t.folder.File("data");
  for (const std::string& f : {request.folders.settings, request.folders.state, request.folders.data})
    std::filesystem::create_directory(f);
  // The user's settings send to the Outbox under another folder name than the default.
  std::filesystem::copy_file(t.folder.File("QUORVANE.INI"), request.folders.settings + "/QUORVANE.INI");
  std::ostringstream err;
  EXPECT_EQ(batch::SubmitCommand(request, err), 0) << err.str();
  std::error_code ec;
  EXPECT_FALSE(std::filesystem::exists(request.programFolder + "/Outbox", ec));
  size_t saved = 0;
  // With the error code given, a missing Outbox yields an empty range instead of an exception, and
  // the count of 0 then fails the check below.
  for (const auto& e : std::filesystem::directory_iterator(request.folders.data + "/Outbox", ec))
    saved += e.path().extension() == ".eml";
  EXPECT_EQ(saved, 1u) << err.str();
}

TEST(Headless, RefusesWhatTheWindowWouldRefuse) {
  TestProgram t;
  const std::string form = t.folder.Write("f.qvm", "[Script]\nFormTitle=T\nAlias=A\n");
  // The data file exists, though empty, so what is reported must come from the form, which is
  // looked at before the entries.
  const std::string data = t.folder.Write("d.qvd", "");
  std::ostringstream out, err;
  EXPECT_EQ(batch::ComposeCommand({t.folder.path(), form, data, &t.clock}, out, err), 1);
  EXPECT_EQ(
      err.str().rfind("Sorry, but this application's script file is missing the TotalPages parameter.", 0),
      0u)
      << err.str();
  EXPECT_NE(err.str().find("Add it to the [Script] section of " + form + "."), std::string::npos)
      << err.str();

  const std::string good =
      t.folder.Write("g.qvm", FormScript().Lf().Section().Title("T").Pages(1).Alias("A").Text());
  std::ostringstream out2, err2;
  EXPECT_EQ(batch::ComposeCommand({t.folder.path(), good, t.folder.File("none.qvd"), &t.clock}, out2, err2),
            1);
  // This form is sound, so the run gets as far as the data file and reports the system's own text
  // for a file that does not exist.
  EXPECT_EQ(err2.str(), "quorvane: " + t.folder.File("none.qvd") + ": No such file or directory\n");
  EXPECT_EQ(out2.str(), "");
}

// A data file's attached files come from the folder its export put beside it;
// one missing there ends the run with its name, before anything is mailed.
TEST(Headless, SubmitTakesAttachedFilesFromBesideTheDataFile) {
  TestProgram t;
  SmtpServer server;
  ASSERT_TRUE(server.running()) << server.error();
  const std::string form = t.folder.Write(
      "claim.qvm", FormScript().Lf().Section().Title("Claim").Pages(2).Alias("desk@example.com").Text() +
                       "F2FIELD=FILES, Receipts\n");
  t.folder.Write("QUORVANE.INI",
                 "[Mail]\r\nTransport=SMTP\r\nServer=smtp://127.0.0.1:" + std::to_string(server.port()) +
                     "\r\nSecurity=None\r\nFrom=forms@example.com\r\n");
  // An attachment's record is the SHA-256 of its bytes, its size and its name. "receipt bytes" is
  // 13 bytes long, which is the 13 in the record below.
  const std::string sum = Sha256Hex("receipt bytes");
  const std::string data = t.folder.Write(
      "claim.qvd",
      "[Page 2]\r\nPage2.79=1\r\nPage2.79.1=" + sum +
          " 13 receipt.pdf\r\n[Email Section 2]\r\nSection=Receipts\r\nItem79=receipt.pdf (13 bytes)\r\n");
  // The folder is named after the data file, claim.qvd giving claim_files. It is still empty for
  // the first run, so the receipt cannot be found.
  std::filesystem::create_directory(t.folder.File("claim_files"));

  std::ostringstream missing;
  EXPECT_EQ(batch::SubmitCommand({t.folder.path(), form, data, &t.clock}, missing), 1);
  EXPECT_NE(missing.str().find("must be attached again: receipt.pdf."), std::string::npos) << missing.str();
  EXPECT_TRUE(server.Delivered().empty());

  // The same bytes under another name: the file is matched by its content, and the mail carries
  // the name from the record, receipt.pdf.
  t.folder.Write("claim_files/scan-renamed.pdf", "receipt bytes");
  std::ostringstream err;
  EXPECT_EQ(batch::SubmitCommand({t.folder.path(), form, data, &t.clock}, err), 0) << err.str();
  const auto delivered = server.Delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_NE(delivered[0].raw.find("filename=receipt.pdf"), std::string::npos);
  EXPECT_NE(delivered[0].raw.find("cmVjZWlwdCBieXRlcw=="), std::string::npos);  // the bytes, in base64
}

}  // namespace
}  // namespace qv::test
