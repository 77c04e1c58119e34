// The attachment list of a FILES page: what it shows, what it refuses and why,
// and that the files it holds are stored and come back with the page.
#include "pages/Attachments.h"

#include <filesystem>

#include "PagesFixture.h"
#include "platform/Sha256.h"
#include "store/Attachments.h"
#include "support/RowName.h"

namespace qv::test {
namespace {

// The star marks the field as required and is not part of the caption. The size limit is for the
// whole list: 0.0001 MB is 104.8 bytes, which allows 104. The patterns are quoted to the user
// exactly as written here, "*.PNG" included.
constexpr std::string_view kFilesPage =
    "F2FIELD=FILES, Receipts\r\nF2LABELS=*Receipts\r\nF2ACCEPT=*.pdf, *.PNG\r\nF2MAXSIZE=0.0001\r\n";

// Opens each test on page 2 of a three-page form with its file list still empty. Attaching puts a
// copy in the Attachments folder, SavePage records the list in the scratch store, and ShowPage
// rebuilds the list from there, so a test that checks storage must save before it shows the page
// again.
class FilesPage : public PagesFixture {
 protected:
  void SetUp() override {
    Start(3, std::string(kFilesPage));
    ShowPage(2);
  }
  Control& List() { return M(MainControl::FileList); }
  // Names the stored copies, which are called by the SHA-256 of their content. A missing folder
  // sets the error code and gives an empty list instead of throwing. Directory order is not
  // defined, so comparing the result with an ordered list is sound only for up to one file.
  std::vector<std::string> Kept() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(t.folder.File("Attachments"), ec))
      names.push_back(e.path().filename().string());
    return names;
  }
};

TEST_F(FilesPage, ShowsTheListAndItsButtonsWithTheKeyboardOnTheList) {
  EXPECT_THAT(VisibleFields(),
              ::testing::UnorderedElementsAre("FileList", "AddFileButton", "RemoveFileButton"));
  EXPECT_TRUE(M(MainControl::FilesGroup).visible);
  EXPECT_EQ(M(MainControl::FilesGroup).caption, "Receipts");
  EXPECT_EQ(program.mainWindow.activeControl, Index(MainControl::FileList));
  // The buttons are the page's: the next page of another kind hides them again.
  ResetFieldGroups(program);
  EXPECT_FALSE(M(MainControl::AddFileButton).visible);
  EXPECT_FALSE(M(MainControl::RemoveFileButton).visible);
}

TEST_F(FilesPage, FilesAttachedAreStoredAndComeBackWithoutTheirOriginals) {
  const std::string scan = t.folder.Write("scan.pdf", "%PDF-1");
  ASSERT_TRUE(AttachFiles(program, {scan}));
  ASSERT_TRUE(AttachBytes(program, PastedImageName(program), "\x89PNG"));
  // The first pasted image took the plain name "pasted-image.png"; with that in the list, the next
  // one offered gets the number 2.
  EXPECT_EQ(PastedImageName(program), "pasted-image-2.png");
  std::filesystem::remove(scan);  // the copy is what the form holds
  SavePage(program);
  const std::string f = std::to_string(Index(MainControl::FileList));
  // The field's own key holds the number of files, and numbered keys below it hold one file each
  // as hash, size in bytes and name.
  EXPECT_EQ(Scratch("Page 2", "Page2." + f), "2");
  EXPECT_EQ(Scratch("Page 2", "Page2." + f + ".1"), Sha256Hex("%PDF-1") + " 6 scan.pdf");
  EXPECT_EQ(Scratch("Email Section 2", "Item" + f), "scan.pdf (6 bytes)\npasted-image.png (4 bytes)");

  // Showing another page in between forces the list to be built again from the store.
  ShowPage(3);
  ShowPage(2);
  ASSERT_EQ(List().files.size(), 2u);
  EXPECT_EQ(List().files[0], (AttachedFile{"scan.pdf", 6, Sha256Hex("%PDF-1")}));
  EXPECT_EQ(List().items[1], "pasted-image.png (4 bytes)");
  std::string bytes;
  // The original was deleted above, so these bytes can only come from the stored copy.
  EXPECT_TRUE(ReadAttachment(program, List().files[0], bytes));
  EXPECT_EQ(bytes, "%PDF-1");
}

TEST_F(FilesPage, ALargeFileIsCopiedWholeAsLongWork) {
  Start(3, "F2FIELD=FILES, Scans\r\n");  // up to 10 MB
  ShowPage(2);
  // The 17 extra bytes make the size no multiple of a usual buffer size, so the last piece copied
  // is a short one and must not be lost or padded.
  std::string large(3 * 1024 * 1024 + 17, '\0');
  // Each block of 4096 bytes begins with its number, which wraps after 256, so neighbouring blocks
  // differ and a dropped or repeated one changes the hash.
  for (size_t i = 0; i < large.size(); i += 4096) large[i] = static_cast<char>(i / 4096);
  ASSERT_TRUE(AttachFiles(program, {t.folder.Write("large.tif", large)})) << List().problem;
  ASSERT_EQ(List().files.size(), 1u);
  EXPECT_EQ(List().files[0].sha256, Sha256Hex(large));
  EXPECT_EQ(List().items[0], "large.tif (3.0 MB)");
  EXPECT_FALSE(program.progressWindow.visible);
}

TEST_F(FilesPage, RemovingTakesTheChosenFileOffAndAShorterListIsStoredSo) {
  ASSERT_TRUE(AttachBytes(program, "a.pdf", "a"));
  ASSERT_TRUE(AttachBytes(program, "b.pdf", "b"));
  List().listIndex = 0;
  RemoveChosenAttachment(program);
  ASSERT_EQ(List().items, std::vector<std::string>{"b.pdf (1 byte)"});
  // The index stays at 0 and now points to b.pdf, which has moved up into the place of the removed
  // file.
  EXPECT_EQ(List().listIndex, 0);
  SavePage(program);
  ShowPage(2);
  ASSERT_EQ(List().files.size(), 1u);
  EXPECT_EQ(List().files[0].name, "b.pdf");
}

TEST_F(FilesPage, ARequiredListStopsNextUntilItHoldsAFile) {
  // The failed check leaves its reason at the list, and a single attached file is enough to
  // satisfy it.
  EXPECT_FALSE(ValidatePage(program));
  EXPECT_EQ(List().problem, "Receipts is a required field.");
  ASSERT_TRUE(AttachBytes(program, "a.pdf", "a"));
  EXPECT_TRUE(ValidatePage(program));
}

// The path is a function because the temporary folder exists only while a test runs, whereas the
// cases are built beforehand. Calling it also creates the file or folder that the case needs.
struct Refusal {
  const char* name;
  std::function<std::string(TempFolder&)> path;  // what the user chose
  std::string problem;
};

class FilesRefused : public FilesPage, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FilesRefused, SayWhyAtTheListAndAttachNothing) {
  ASSERT_TRUE(AttachBytes(program, "first.pdf", "0123456789"));  // 10 of the 104 bytes allowed
  EXPECT_FALSE(AttachFiles(program, {GetParam().path(t.folder)}));
  EXPECT_EQ(List().problem, GetParam().problem);
  EXPECT_EQ(List().items, std::vector<std::string>{"first.pdf (10 bytes)"});
  // The store holds just the copy of the first file, so a refused file leaves nothing behind on
  // disk either.
  EXPECT_EQ(Kept(), std::vector<std::string>{Sha256Hex("0123456789")});
}

// With 10 bytes already attached, 94 of the 104 remain, so the 95 bytes of big.pdf are one too
// many. The missing file and the folder both end in .pdf so that they pass the check of the kind
// and fail later, on reading, with the system's own words as the reason.
INSTANTIATE_TEST_SUITE_P(
    Files, FilesRefused,
    ::testing::Values(Refusal{"NotAKindTheFieldTakes",
                              [](TempFolder& f) { return f.Write("notes.txt", "x"); },
                              "notes.txt is not a kind of file this field takes (*.pdf, *.PNG)."},
                      Refusal{"TooLargeWithWhatIsAttached",
                              [](TempFolder& f) { return f.Write("big.pdf", std::string(95, 'x')); },
                              "big.pdf would make the attachments larger than 0.0001 MB in all."},
                      Refusal{"GoneSinceItWasChosen", [](TempFolder& f) { return f.File("gone.pdf"); },
                              "gone.pdf could not be attached due to No such file or directory."},
                      Refusal{"AFolderNamedLikeAFile",
                              [](TempFolder& f) {
                                std::filesystem::create_directory(f.File("folder.pdf"));
                                return f.File("folder.pdf");
                              },
                              "folder.pdf could not be attached due to Is a directory."}),
    ByName{});

TEST_F(FilesPage, AFullStoreFolderLeavesTheFileUnattached) {
  // A plain file takes the name of the store folder, so no copy can be written below it.
  t.folder.Write("Attachments", "a file in the way");
  EXPECT_FALSE(AttachBytes(program, "scan.pdf", "bytes"));
  // Only the start of the message is compared, because the rest is the system's reason.
  EXPECT_EQ(List().problem.rfind("scan.pdf could not be attached due to ", 0), 0u) << List().problem;
  EXPECT_TRUE(List().files.empty());
}

}  // namespace
}  // namespace qv::test
