/*
 * Checks that exporting copies the scratch store into a file the user picks, and that importing
 * copies such a file back over the store after starting the form afresh. The fixture starts the
 * service form, and most tests then call Work to put it on its last page with known bytes stored,
 * so that a restart or a lost store shows up. File dialogs are answered from a queue that must be
 * filled before the call; an empty queue means cancel. The results are read from the dialog
 * requests, the messages, the program's state and the bytes on disk. Failures are table-driven,
 * and each checks what must be left untouched as well as the message.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "events/Events.h"
#include "exchange/Exchange.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "store/Scratch.h"
#include "support/Commands.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Shown again for each path that is too long. The tests below fix the boundary: 256 characters
// bring this message and 255 are accepted.
const std::string kLongPath = "File names and/or paths must be less than 255 characters.";

// A scratch store as the page engine writes it, with bytes that must survive a copy.
const std::string kStore =
    "[Page 2]\r\nPage2.33=Desk lamp\r\nPage2.32=C:\\new\\text\r\n"
    "[Email Section 2]\r\nSection=Order\r\nItem33=Product: Desk lamp\r\nItem32=Phone:\r\n"
    "[Page 3]\r\nPage3.26=@qv:line one\\nline two\r\n"
    "; a comment line\n\n[Odd]\rkey = \xff\xfe value \r\n";

// Lists one folder without going into its subfolders. The folder must exist, as the iterator
// throws otherwise.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The order of a directory listing is unspecified, so two listings can be compared only once
  // they are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// Holds a started form for each test, with helpers to move it away from its first page and to
// check that it has returned there.
class ExchangeTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteServiceForm(t);
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    // Start-up may leave its own entries in these records. Clearing them lets a test count the
    // dialogs it caused itself.
    t.ui.events.clear();
    t.ui.fileRequests.clear();
  }
  // The form somewhere in the middle, with values stored.
  void Work(const std::string& store = kStore) {
    // Page, Back button and Next button are all set to what a fresh form does not have. Without
    // that, ExpectFreshForm would pass even if nothing had restarted.
    t.program.currentPage = 3;
    t.program.mainWindow[MainControl::BackButton].enabled = true;
    t.program.SetNextButtonRole(NextButtonRole::Submit);
    t.folder.Write("SCRATCH1.TXT", store);
  }
  // Looks at the visible signs of a restart and not at the store, because after a successful
  // import the store already holds the new data.
  void ExpectFreshForm() {
    EXPECT_EQ(t.program.currentPage, 1);
    EXPECT_FALSE(t.program.mainWindow[MainControl::BackButton].enabled);
    EXPECT_EQ(t.program.mainWindow[MainControl::NextButton].caption, "Next >");
    EXPECT_EQ(t.program.mainWindow[MainControl::Instruction].caption, "Welcome. Press Next to begin.");
  }
  TestProgram t;
};

// ---- Export ----

TEST_F(ExchangeTest, ExportCopiesTheScratchStoreByteForByte) {
  Work();
  std::string target = t.folder.File("saved.QVD");
  // The blanks around the path must be dropped: the data file is expected to be exactly the
  // target, and the file is read back under the plain name.
  t.ui.fileAnswers.push_back(" " + target + " ");

  OnMainClick(t.program, MainControl::ExportDataMenu);

  ASSERT_EQ(t.ui.fileRequests.size(), 1u);
  EXPECT_TRUE(t.ui.fileRequests[0].save);
  EXPECT_EQ(t.ui.fileRequests[0].fileName, "");
  EXPECT_EQ(t.ui.fileRequests[0].defaultExt, "QVD");
  EXPECT_EQ(t.ui.fileRequests[0].filter, "Quorvane data|*.qvd|All|*.*");
  EXPECT_EQ(t.ui.fileRequests[0].flags, 2099206);  // ask before replacing, folder must exist
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.dataFile, target);
  EXPECT_EQ(t.folder.Read("saved.QVD"), kStore);
  // Export copies and does not move, so the user can go on with the form afterwards.
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
}

TEST_F(ExchangeTest, ExportReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
  Work();
  t.folder.Write("out/saved.QVD", std::string(100000, 'z'));  // longer than the new data
  // The listing is taken while the old file is there, so the same listing afterwards means that
  // the file was replaced under its name and nothing was left beside it.
  const std::vector<std::string> before = FilesIn(t.folder.File("out"));
  t.ui.fileAnswers.push_back(t.folder.File("out/saved.QVD"));
  ExportData(t.program);
  EXPECT_EQ(t.folder.Read("out/saved.QVD"), kStore);
  EXPECT_EQ(FilesIn(t.folder.File("out")), before);
}

// The data file is the user's document, not a working file: saved as any program
// saves one, under the umask and through a link the user made, while the store it
// is copied from stays private.
TEST_F(ExchangeTest, ExportSavesAsAnyDocumentIsSaved) {
  Work();
  // A new file asked for with 0666 becomes 0644 under this mask. The mask belongs to the whole
  // process, so it is set before the first export and put back before the checks, where a failure
  // could otherwise leave it changed for later tests.
  const mode_t oldMask = ::umask(022);
  t.ui.fileAnswers.push_back(t.folder.File("out/new.QVD"));
  std::filesystem::create_directories(t.folder.File("out"));
  ExportData(t.program);
  t.folder.Write("documents/kept.QVD", "old");
  // A relative link is resolved from the folder it lies in, so from out this leads to
  // documents/kept.QVD.
  std::filesystem::create_symlink("../documents/kept.QVD", t.folder.File("out/linked.QVD"));
  t.ui.fileAnswers.push_back(t.folder.File("out/linked.QVD"));
  ExportData(t.program);
  ::umask(oldMask);
  EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages.front();
  // When stat fails the result is 01, which cannot be mistaken for the expected 0644, so a missing
  // file fails the check.
  auto mode = [&](const char* name) {
    struct stat st {};
    return ::stat(t.folder.File(name).c_str(), &st) == 0 ? st.st_mode & 07777 : 01;
  };
  EXPECT_EQ(mode("out/new.QVD"), 0644u);
  EXPECT_EQ(t.folder.Read("documents/kept.QVD"), kStore);
  // Together with the check above, this shows that the export wrote through the link. Renaming a
  // new file onto the link's name would have replaced the link and left kept.QVD with its old
  // bytes.
  EXPECT_TRUE(std::filesystem::is_symlink(t.folder.File("out/linked.QVD")));
}

TEST_F(ExchangeTest, ExportCancelChangesNothing) {
  Work();
  // A path from earlier must be there first, or the empty value expected after the cancel would
  // prove nothing.
  t.program.dataFile = "/earlier.QVD";
  ExportData(t.program);  // empty answer queue: cancel
  EXPECT_EQ(t.program.dataFile, "");
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.ui.fileRequests.size(), 1u);
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
}

TEST_F(ExchangeTest, ExportRefuses256CharactersAndAccepts255) {
  Work();
  std::string path255 = PathOfLength(t.folder.path(), 255, ".QVD");
  ASSERT_EQ(path255.size(), 255u);
  // The first dialog gets the path of 256 characters, which is refused with a message. The dialog
  // then opens again and gets the path of 255, hence one message and two requests.
  t.ui.fileAnswers = {PathOfLength(t.folder.path(), 256, ".QVD"), path255};
  ExportData(t.program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{kLongPath});
  EXPECT_EQ(t.ui.fileRequests.size(), 2u);
  EXPECT_TRUE(t.ui.fileRequests[1].save);
  EXPECT_EQ(t.program.dataFile, path255);
  // Read takes a name inside the test folder, so the folder's path and the slash after it are cut
  // off.
  EXPECT_EQ(t.folder.Read(path255.substr(t.folder.path().size() + 1)), kStore);
}

TEST_F(ExchangeTest, ExportCancelInTheDialogThatComesBack) {
  Work();
  // There is one answer for two dialogs: the path that is too long uses it up, and the second
  // dialog finds the queue empty and is cancelled.
  t.ui.fileAnswers = {PathOfLength(t.folder.path(), 256, ".QVD")};
  ExportData(t.program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{kLongPath});
  EXPECT_EQ(t.ui.fileRequests.size(), 2u);
  EXPECT_EQ(t.program.dataFile, "");
  EXPECT_FALSE(std::filesystem::exists(PathOfLength(t.folder.path(), 256, ".QVD")));
}

// One way for a save to fail. The message is compared whole, so it includes the system's own
// wording of the reason.
struct ExportFailure {
  const char* name;
  const char* target;  // inside the test folder
  std::string message;
};
// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct. It has to stay in the same namespace as the struct.
void PrintTo(const ExportFailure& c, std::ostream* os) { *os << c.name; }

// The fixture brings SetUp and Work, and the interface brings GetParam.
class ExportFailureTest : public ExchangeTest, public testing::WithParamInterface<ExportFailure> {};

TEST_P(ExportFailureTest, ShowsTheSystemsDescription) {
  Work();
  // This makes folder.QVD a folder with something in it. One case uses it as the target, and all
  // cases check that its content survives.
  t.folder.Write("folder.QVD/inside", "x");
  t.ui.fileAnswers.push_back(t.folder.File(GetParam().target));
  ExportData(t.program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{GetParam().message});
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
  EXPECT_EQ(t.folder.Read("folder.QVD/inside"), "x");
}

// The third case uses SCRATCH1.TXT, which Work has written as a file, as if it were a folder, so
// the system answers "Not a directory". The last argument names the tests; the names must be
// unique and may not contain blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFailureTest,
    testing::Values(ExportFailure{"FolderMissing", "no such folder/data.QVD",
                                  "Sorry, but saving this file has failed due to No such file or directory."},
                    ExportFailure{"TargetIsAFolder", "folder.QVD",
                                  "Sorry, but saving this file has failed due to Is a directory."},
                    ExportFailure{"FolderIsAFile", "SCRATCH1.TXT/data.QVD",
                                  "Sorry, but saving this file has failed due to Not a directory."}),
    [](const testing::TestParamInfo<ExportFailure>& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, ExportWithoutAScratchStoreKeepsTheOldDataFile) {
  Work();
  // Here the source is missing and not the target. The old data file must keep its content, so a
  // failed read may not cost the user the earlier export.
  std::filesystem::remove(t.folder.File("SCRATCH1.TXT"));
  t.folder.Write("old.QVD", "old data");
  t.ui.fileAnswers.push_back(t.folder.File("old.QVD"));
  ExportData(t.program);
  EXPECT_EQ(t.ui.messages,
            std::vector<std::string>{"Sorry, but saving this file has failed due to No such file or "
                                     "directory."});
  EXPECT_EQ(t.folder.Read("old.QVD"), "old data");
}

// ---- Import ----

TEST_F(ExchangeTest, ImportStartsAFreshFormAndCopiesTheFileOverTheStore) {
  // Page 9 does not occur in the imported file. Reading it as empty at the end shows that the
  // import replaces the store and does not merge into it.
  Work("[Page 9]\r\nPage9.33=to be replaced\r\n");
  std::string data = t.folder.Write("in.QVD", kStore);
  t.ui.fileAnswers.push_back("  " + data);

  OnMainClick(t.program, MainControl::ImportDataMenu);

  ASSERT_EQ(t.ui.fileRequests.size(), 1u);
  EXPECT_FALSE(t.ui.fileRequests[0].save);
  EXPECT_EQ(t.ui.fileRequests[0].fileName, "");
  EXPECT_EQ(t.ui.fileRequests[0].defaultExt, "QVD");
  EXPECT_EQ(t.ui.fileRequests[0].filter, "Quorvane data|*.qvd|All|*.*");
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.dataFile, data);
  ExpectFreshForm();
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
  EXPECT_EQ(t.folder.Read("in.QVD"), kStore);
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "Desk lamp");
  // The \n and \t inside this path are a backslash and a letter, and must not come back as a line
  // feed and a tab.
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.32"), "C:\\new\\text");
  EXPECT_EQ(ReadScratch(t.program, "Page 9", "Page9.33"), "");
}

TEST_F(ExchangeTest, ImportCancelStartsNoFreshForm) {
  Work();
  t.program.dataFile = "/earlier.QVD";
  ImportData(t.program);
  // Cancelling forgets the earlier data file, as it does for an export, while the page and the
  // store stay as they were.
  EXPECT_EQ(t.program.dataFile, "");
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.currentPage, 3);
  EXPECT_EQ(t.program.mainWindow[MainControl::NextButton].caption, "Submit");
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
}

TEST_F(ExchangeTest, ImportRefuses256CharactersThenCancel) {
  Work();
  t.ui.fileAnswers = {PathOfLength(t.folder.path(), 256, ".QVD")};
  ImportData(t.program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{kLongPath});
  EXPECT_EQ(t.ui.fileRequests.size(), 2u);
  // The dialog that comes back must again be one for opening, not for saving.
  EXPECT_FALSE(t.ui.fileRequests[1].save);
  EXPECT_EQ(t.program.currentPage, 3);
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
}

TEST_F(ExchangeTest, ImportAccepts255Characters) {
  Work("");
  std::string path255 = PathOfLength(t.folder.path(), 255, ".QVD");
  // The file must exist under the long name before the import, since an import reads what the user
  // picked.
  t.folder.Write(path255.substr(t.folder.path().size() + 1), kStore);
  t.ui.fileAnswers = {PathOfLength(t.folder.path(), 256, ".QVD"), path255};
  ImportData(t.program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{kLongPath});
  EXPECT_EQ(t.program.dataFile, path255);
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
}

// A file that cannot be imported is refused before anything is discarded.
struct RefusedImport {
  const char* name;
  // A function and not a fixed path, because the test folder is known only once the test runs, and
  // some cases must first create what they pick.
  std::string (*make)(const TempFolder& folder);  // the chosen path
  std::string message;                            // with the path in place of %
};
void PrintTo(const RefusedImport& c, std::ostream* os) { *os << c.name; }

class RefusedImportTest : public ExchangeTest, public testing::WithParamInterface<RefusedImport> {};

TEST_P(RefusedImportTest, LeavesTheStoreAndThePageAsTheyWere) {
  Work();
  const std::string path = GetParam().make(t.folder);
  t.ui.fileAnswers.push_back(path);
  ImportData(t.program);
  std::string message = GetParam().message;
  // Each message in the table needs its % sign: without one, find returns npos and replace throws
  // out_of_range.
  message.replace(message.find('%'), 1, path);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{message});
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.currentPage, 3);
  EXPECT_EQ(t.program.mainWindow[MainControl::NextButton].caption, "Submit");
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
  // The refusal comes before any question, so the user is not asked about a file that cannot be
  // used.
  EXPECT_TRUE(t.ui.questions.empty());
}

// The section name [Pages] comes close to a page section such as [Page 2] but has no number, so a
// check for the first letters alone would let it through. The text grows until it reaches 50 MB,
// so the whole of a large file is searched in vain.
std::string NoPageSections() {
  std::string bytes;
  while (bytes.size() < 50u * 1024 * 1024) bytes += "[Pages]\r\nno=page data here \x01\x02\xff\r\n";
  return bytes;
}

// The cases run from a file that cannot be read, through one with no bytes, to readable files
// without page sections. The last one picks the form's own script, which has sections too but no
// form data.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImportTest,
    testing::Values(
        RefusedImport{"MissingFile", [](const TempFolder& f) { return f.File("typed name.QVD"); },
                      "Sorry, but the data file % cannot be read due to No such file or directory."},
        RefusedImport{"Folder",
                      [](const TempFolder& f) {
                        std::filesystem::create_directory(f.File("folder.QVD"));
                        return f.File("folder.QVD");
                      },
                      "Sorry, but the data file % cannot be read due to Is a directory."},
        RefusedImport{"EmptyFile", [](const TempFolder& f) { return f.Write("empty.QVD", ""); },
                      "Sorry, but the data file % is empty."},
        RefusedImport{"FiftyMegabytesWithoutPages",
                      [](const TempFolder& f) { return f.Write("big.QVD", NoPageSections()); },
                      "Sorry, but % holds no Quorvane form data."},
        RefusedImport{"FormScript", [](const TempFolder& f) { return f.File("QUORVANE.INI"); },
                      "Sorry, but % holds no Quorvane form data."}),
    [](const testing::TestParamInfo<RefusedImport>& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, ImportWhenTheScratchStoreCannotBeDeleted) {
  // A folder in the store's place cannot be deleted as a file, not even by root.
  std::filesystem::remove(t.folder.File("SCRATCH1.TXT"));
  // Writing a file below this name turns SCRATCH1.TXT into a folder that is not empty.
  t.folder.Write("SCRATCH1.TXT/keep.txt", "kept");
  t.program.currentPage = 2;
  std::string data = t.folder.Write("in.QVD", kStore);
  t.ui.fileAnswers.push_back(data);

  ImportData(t.program);

  EXPECT_EQ(t.ui.messages,
            std::vector<std::string>{"Sorry, but this file failed to save due to Is a directory."});
  EXPECT_FALSE(t.program.ended);
  // Unlike a refused file, this failure comes after the form has started afresh: the page went
  // from 2 back to 1 before the store turned out not to be replaceable.
  ExpectFreshForm();
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT/keep.txt"), "kept");
  EXPECT_EQ(t.folder.Read("in.QVD"), kStore);
}

TEST_F(ExchangeTest, ImportWhenTheFormScriptIsRefusedEndsBeforeCopying) {
  Work();
  // The fresh start reads the script again, so a script spoilt after start-up is noticed during
  // the import.
  t.WriteSettings("FormTitle=T\r\nPageBitmap=p\r\nTitleBitmap=t\r\nAlias=a");  // no TotalPages
  t.ui.fileAnswers.push_back(t.folder.Write("in.QVD", "[Page 2]\r\nPage2.33=imported\r\n"));
  ImportData(t.program);
  EXPECT_EQ(FirstLines(t.ui.messages),
            std::vector<std::string>{"Sorry, but this application's script file is missing the "
                                     "TotalPages parameter.  Add it to the [Script] section of " +
                                     t.folder.File("QUORVANE.INI") + " to repair this installation."});
  EXPECT_TRUE(t.program.ended);
  // The store still holds what Work wrote and not the imported line, so the program ended before
  // the copy.
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), kStore);
}

// The literals are split after some escapes because a hex escape takes in all hex digits that
// follow: \xe9 directly before an e would be read as \xe9e, which is too large for a char. Before
// an l, as in \xfcller, no split is needed.
TEST_F(ExchangeTest, ImportsADataFileMadeOnWindows) {
  // Windows-1252, CRLF lines, keys as the scratch layout gives them.
  const std::string windows =
      "[Page 2]\r\n"
      "Page2.33=Ren\xe9"
      "e M\xfcller\r\n"
      "Page2.31=Stra\xdf"
      "e 5, K\xf6ln\r\n"
      "Page2.32=C:\\new\\text\r\n"
      "[Email Section 2]\r\n"
      "Section=Kontakt\r\n"
      "Item33=Name: Ren\xe9"
      "e M\xfcller\r\n"
      "Item31=Adresse: Stra\xdf"
      "e 5, K\xf6ln\r\n"
      "[Page 4]\r\n"
      "Page4.23=True\r\n"
      "Page4.24=False\r\n"
      "[Page 5]\r\n"
      "Page5.17=1\r\n"
      "Page5.8=2\r\n"
      "[Email Section 5]\r\n"
      "Item17=\x93Quoted\x94 \x80 100\r\n";
  t.ui.fileAnswers.push_back(t.folder.Write("windows.QVD", windows));

  ImportData(t.program);

  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), windows);  // the copy does not convert
  // The conversion takes place on reading: the single byte E9 in the store comes back as the UTF-8
  // pair C3 A9.
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"),
            "Ren\xc3\xa9"
            "e M\xc3\xbcller");
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.31"),
            "Stra\xc3\x9f"
            "e 5, K\xc3\xb6ln");
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.32"), "C:\\new\\text");
  EXPECT_EQ(ReadScratch(t.program, "Email Section 2", "Section"), "Kontakt");
  EXPECT_EQ(ReadScratch(t.program, "Email Section 2", "Item33"),
            "Name: Ren\xc3\xa9"
            "e M\xc3\xbcller");
  // Section and key are asked for in another case than the file has them, and must still be found.
  EXPECT_EQ(ReadScratch(t.program, "page 4", "PAGE4.23"), "True");
  EXPECT_EQ(ReadScratch(t.program, "Page 5", "Page5.8"), "2");
  // Bytes 93, 94 and 80 are the curly quotes and the euro sign in Windows-1252 but control codes
  // in Latin-1, so this tells the two apart.
  EXPECT_EQ(ReadScratch(t.program, "Email Section 5", "Item17"),
            "\xe2\x80\x9cQuoted\xe2\x80\x9d \xe2\x82\xac 100");
}

// One kind of damaged or odd file, with the outcome expected for it.
struct Garbage {
  const char* name;
  std::string (*make)();
  bool holdsPages;  // a page section somewhere, so it is taken as a data file
};
void PrintTo(const Garbage& c, std::ostream* os) { *os << c.name; }

std::string Binary() {
  std::string bytes;
  // The product wraps as an unsigned number and the cast keeps eight of its bits, so the bytes
  // look random but are the same on each run: i = 0 gives 00 and i = 1 gives BB.
  for (int i = 0; i < 1 << 20; ++i) bytes.push_back(static_cast<char>((i * 2654435761u) >> 13));
  return bytes;
}
std::string FiftyMegabytes() {
  std::string bytes = "[Page 2]\r\nPage2.33=at the start\r\n";
  // Each round adds 221 bytes and repeats the same section and key, so the file is both large and
  // full of duplicates.
  std::string line = "[Page 3]\r\nPage3.33=" + std::string(200, 'v') + "\r\n";
  while (bytes.size() < 50u * 1024 * 1024) bytes += line;
  return bytes;
}
std::string InvalidUtf8() {
  // C3 must be followed by a continuation byte and 28 is none, while FF, FE and FD never occur in
  // UTF-8. The last line also has no line end.
  return "[Page 2]\r\nPage2.33=\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x28\x8c\xbc\r\n\xff\xfe\xfd";
}
// One megabyte of opening brackets: a section name that is never closed, on a line that never
// ends.
std::string NoLineBreaks() { return std::string(1 << 20, '['); }
// The length is given because the constructor would otherwise stop at the first NUL, right after
// [Page 2].
std::string NulBytes() { return std::string("[Page 2]\0\r\nPage2.33=a\0b\r\n", 24); }

class ImportGarbage : public ExchangeTest, public testing::WithParamInterface<Garbage> {};

TEST_P(ImportGarbage, IsCopiedAsItIsOrRefusedWithoutACrash) {
  const std::string bytes = GetParam().make();
  const std::string path = t.folder.Write("garbage.QVD", bytes);
  t.ui.fileAnswers.push_back(path);
  ImportData(t.program);
  EXPECT_FALSE(t.program.ended);
  // Work is not called here, so the form is on page 1 before the import, and this holds for
  // refused and accepted files alike.
  ExpectFreshForm();
  if (!GetParam().holdsPages) {
    EXPECT_EQ(t.ui.messages,
              std::vector<std::string>{"Sorry, but " + path + " holds no Quorvane form data."});
    // A refused file leaves no bytes in the store, which was not filled beforehand.
    EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "");
    return;
  }
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), bytes);
  // Reading from it gives text, at most a profile value's length.
  for (const char* key : {"Page2.33", "Page2.26", "Page2.8"})
    EXPECT_LE(ReadScratch(t.program, "Page 2", key).size(), 3u * 3071);
  // None of the accepted files has a section for page 7, and asking for it must give an empty
  // text.
  EXPECT_EQ(ReadScratch(t.program, "Page 7", "Page7.33"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportGarbage,
    testing::Values(Garbage{"Binary", Binary, false}, Garbage{"FiftyMegabytes", FiftyMegabytes, true},
                    Garbage{"InvalidUtf8", InvalidUtf8, true}, Garbage{"NoLineBreaks", NoLineBreaks, false},
                    Garbage{"NulBytes", NulBytes, true}),
    [](const testing::TestParamInfo<Garbage>& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, ExportOfAnImportedFileGivesTheSameBytes) {
  // The page section in the first part gets the file accepted; the binary part alone would be
  // refused, as the cases above show.
  std::string bytes = InvalidUtf8() + Binary();
  // The import takes the first answer and the export the second, so the order must match the calls
  // below.
  t.ui.fileAnswers = {t.folder.Write("big.QVD", bytes), t.folder.File("again.QVD")};
  ImportData(t.program);
  ExportData(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  // Compared inside EXPECT_TRUE and not with EXPECT_EQ, which would print more than a megabyte of
  // bytes on failure.
  EXPECT_TRUE(t.folder.Read("again.QVD") == bytes);
}

}  // namespace
}  // namespace qv::test
