#include <gtest/gtest.h>

#include <filesystem>

#include "events/Events.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "store/Scratch.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

const std::string kLongPath = "File names and/or paths must be less than 255 characters.";

// A program started on the service form, then moved on as if the user had worked.
class OpenFormTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteServiceForm(t);
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    t.ui.events.clear();
    Work();
  }
  void Work() {
    Window& main = t.program.mainWindow;
    t.program.currentPage = 3;
    main[MainControl::BackButton].enabled = true;
    main[MainControl::NextButton].caption = "Submit";
    main[MainControl::NotesGroup].visible = true;
    main[MainControl::Instruction].caption = "Anything else?";
    t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=Desk lamp\r\n");
  }
  void ExpectPageOne() {
    const Window& main = t.program.mainWindow;
    EXPECT_EQ(t.program.currentPage, 1);
    EXPECT_FALSE(main[MainControl::BackButton].enabled);
    EXPECT_TRUE(main[MainControl::NextButton].enabled);
    EXPECT_EQ(main[MainControl::NextButton].caption, "Next >");
    for (MainControl frame : {MainControl::NotesGroup, MainControl::EditGroup, MainControl::OptionGroup,
                              MainControl::CheckGroup, MainControl::ListGroup, MainControl::EditListGroup})
      EXPECT_FALSE(main[frame].visible) << frame;
    EXPECT_EQ(main[MainControl::Notes].maxLength, 3072);
    EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(t.folder.File("SCRATCH1.TXT")));
  }
  void ExpectUnchanged() {
    const Window& main = t.program.mainWindow;
    EXPECT_EQ(t.program.scriptFile, "");
    EXPECT_EQ(main.caption, "Service Request");
    EXPECT_EQ(t.program.currentPage, 3);
    EXPECT_EQ(main[MainControl::NextButton].caption, "Submit");
    EXPECT_TRUE(main[MainControl::BackButton].enabled);
    EXPECT_EQ(main[MainControl::Instruction].caption, "Anything else?");
    EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "[Page 2]\r\nPage2.33=Desk lamp\r\n");
  }
  TestProgram t;
};

TEST_F(OpenFormTest, StartsTheChosenFormAtItsFirstPage) {
  t.folder.Write("forms/pics/other.png", "picture");
  FormScript form;
  form.Section().Title("Travel Request").Pictures("pics\\other.png", "x.png").Pages(6).Alias("Travel Office");
  form.Instruction("   Plan your trip.  ");
  std::string script = t.folder.Write("forms/other.qvm", form.Text());
  t.ui.fileAnswers.push_back("  " + script + "  ");

  OnMainClick(t.program, MainControl::OpenFormMenu);

  ASSERT_EQ(t.ui.fileRequests.size(), 1u);
  const FileDialogRequest& request = t.ui.fileRequests[0];
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.fileName, "");
  EXPECT_EQ(request.defaultExt, "QVM");
  EXPECT_EQ(request.filter, "Quorvane form|*.qvm|All|*.*");
  EXPECT_EQ(request.flags, 2099206);

  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.scriptFile, script);
  EXPECT_EQ(t.program.mainWindow.caption, "Travel Request");
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, t.folder.File("forms/pics/other.png"));
  EXPECT_EQ(t.program.pageCount, 6);
  EXPECT_EQ(t.program.mainWindow[MainControl::Instruction].caption, "Plan your trip.");
  ExpectPageOne();
  // The splash window belongs to start-up only.
  for (const std::string& e : t.ui.events) EXPECT_NE(e, "show:Splash");
}

TEST_F(OpenFormTest, OpeningTheActiveFormRestartsIt) {
  t.ui.fileAnswers.push_back(t.folder.File("QUORVANE.INI"));
  OpenForm(t.program);
  EXPECT_EQ(t.program.mainWindow.caption, "Service Request");
  EXPECT_EQ(t.program.pageCount, 3);
  EXPECT_EQ(t.program.mainWindow[MainControl::Instruction].caption, "Welcome. Press Next to begin.");
  ExpectPageOne();
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "");

  // And once more on the script that is now scriptFile.
  Work();
  t.ui.fileAnswers.push_back(t.folder.File("QUORVANE.INI"));
  OpenForm(t.program);
  ExpectPageOne();
}

TEST_F(OpenFormTest, ScriptWithoutAliasRunsUntilAFreshFormChecksIt) {
  std::string script = t.WriteScript("noalias.qvm", "FormTitle=No alias\r\nTotalPages=2\r\nI1=Hi");
  t.ui.fileAnswers.push_back(script);
  OpenForm(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.mainWindow.caption, "No alias");
  ExpectPageOne();

  StartFreshForm(t.program);
  EXPECT_EQ(FirstLines(t.ui.messages),
            std::vector<std::string>{"Sorry, but this application's script file is missing the Alias "
                                     "parameter.  Add it to the [Script] section of " +
                                     script + "."});
  EXPECT_TRUE(t.program.ended);
}

TEST_F(OpenFormTest, AScriptWithoutHeaderKeysOpensWithThemEmpty) {
  t.ui.fileAnswers.push_back(t.WriteScript("bare.qvm", "I1=Only an instruction"));
  OpenForm(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.mainWindow.caption, "");
  EXPECT_EQ(t.program.mainWindow[MainControl::Instruction].caption, "Only an instruction");
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, "");  // no PageBitmap: no picture
  EXPECT_EQ(t.program.pageCount, 3);                                      // kept from the previous form
  ExpectPageOne();
}

// A file that is no form script is refused before anything is discarded.
struct RefusedOpen {
  const char* name;
  std::string (*make)(const TempFolder& folder);  // the chosen path
  std::string message;                            // with the path in place of each %
};
void PrintTo(const RefusedOpen& c, std::ostream* os) { *os << c.name; }

class RefusedOpenTest : public OpenFormTest, public testing::WithParamInterface<RefusedOpen> {};

TEST_P(RefusedOpenTest, SaysWhatIsWrongAndKeepsTheEntries) {
  const std::string path = GetParam().make(t.folder);
  t.ui.fileAnswers.push_back(path);
  OpenForm(t.program);
  std::string message = GetParam().message;
  for (size_t at; (at = message.find('%')) != std::string::npos;) message.replace(at, 1, path);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{message});
  EXPECT_FALSE(t.program.ended);
  ExpectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOpenTest,
    testing::Values(RefusedOpen{"MissingFile", [](const TempFolder& f) { return f.File("typed name.QVM"); },
                                "Sorry, but the form % cannot be opened due to No such file or directory."},
                    RefusedOpen{"Folder",
                                [](const TempFolder& f) {
                                  std::filesystem::create_directory(f.File("forms.QVM"));
                                  return f.File("forms.QVM");
                                },
                                "Sorry, but the form % cannot be opened due to Is a directory."},
                    RefusedOpen{"Garbage",
                                [](const TempFolder& f) {
                                  std::string bytes;
                                  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>(i * 31));
                                  return f.Write("garbage.bin", bytes);
                                },
                                "Sorry, but % is not a Quorvane form script.\n%\n"
                                "garbage.bin:1: this is not a text file: it holds a NUL byte"},
                    RefusedOpen{"DataFile",
                                [](const TempFolder& f) {
                                  return f.Write("data.QVD", "[Page 2]\r\nPage2.33=Desk lamp\r\n");
                                },
                                "Sorry, but % is not a Quorvane form script.\n%\n"
                                "data.QVD:1: there is no [Script] section, so this file holds no form"},
                    RefusedOpen{"MisspeltKeys",
                                [](const TempFolder& f) {
                                  return f.Write("first.qvm",
                                                 "[Script]\r\nFormTitel=Leave\r\nTotalPage=3\r\n");
                                },
                                "Sorry, but % is not a Quorvane form script.\n%\n"
                                "first.qvm:2: FormTitel is not a known key; did you mean FormTitle?"},
                    RefusedOpen{"EmptyFile", [](const TempFolder& f) { return f.Write("empty.QVM", ""); },
                                "Sorry, but % is not a Quorvane form script.\n%\n"
                                "empty.QVM:1: there is no [Script] section, so this file holds no form"}),
    [](const testing::TestParamInfo<RefusedOpen>& info) { return std::string(info.param.name); });

TEST_F(OpenFormTest, PageCountIsKeptWhenTotalPagesIsNoNumber) {
  for (const char* total : {"", "TotalPages=3 pages", "TotalPages=40000"}) {
    t.program.pageCount = 7;
    t.ui.fileAnswers.push_back(t.WriteScript("count.qvm", std::string("FormTitle=F\r\n") + total));
    OpenForm(t.program);
    EXPECT_EQ(t.program.pageCount, 7) << total;
  }
  t.ui.fileAnswers.push_back(t.WriteScript("count.qvm", "TotalPages=2.5"));
  OpenForm(t.program);
  EXPECT_EQ(t.program.pageCount, 2);
}

TEST_F(OpenFormTest, APictureThatCannotBeLoadedKeepsThePreviousOne) {
  const std::string before = t.program.mainWindow[MainControl::PagePicture].picture;
  ASSERT_EQ(before, t.folder.File("page.png"));
  t.ui.fileAnswers.push_back(
      t.WriteScript("nopicture.qvm", "FormTitle=F\r\nPageBitmap=C:\\FORMS\\MISSING.BMP"));
  OpenForm(t.program);
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, before);
  EXPECT_TRUE(t.ui.messages.empty());

  // A file that is there but is no picture is kept out as well.
  t.folder.Write("broken.png", "not a picture");
  t.ui.picturesLoad = false;
  t.ui.fileAnswers.push_back(t.WriteScript("broken.qvm", "FormTitle=F\r\nPageBitmap=broken.png"));
  OpenForm(t.program);
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, before);
}

TEST_F(OpenFormTest, CancelChangesNothing) {
  OpenForm(t.program);  // the fake answers an empty queue with a cancel
  EXPECT_EQ(t.ui.fileRequests.size(), 1u);
  EXPECT_TRUE(t.ui.messages.empty());
  ExpectUnchanged();

  t.ui.fileAnswers.push_back("     ");  // blanks only count as a cancel
  OpenForm(t.program);
  ExpectUnchanged();
}

TEST_F(OpenFormTest, LongPathIsRefusedAndCancelInTheDialogThatComesBack) {
  t.ui.fileAnswers.push_back(PathOfLength(t.folder.path(), 256, ".QVM"));
  OpenForm(t.program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{kLongPath});
  EXPECT_EQ(t.ui.fileRequests.size(), 2u);
  ExpectUnchanged();
}

TEST_F(OpenFormTest, PathOf255CharactersIsAcceptedAfterA256CharacterOne) {
  std::string path = PathOfLength(t.folder.path(), 255, ".QVM");
  ASSERT_EQ(path.size(), 255u);
  t.folder.Write(path.substr(t.folder.path().size() + 1),
                 "[Script]\r\nFormTitle=Long path form\r\nTotalPages=4\r\n");
  t.ui.fileAnswers.push_back(PathOfLength(t.folder.path(), 256, ".QVM"));
  t.ui.fileAnswers.push_back(path);

  OpenForm(t.program);

  EXPECT_EQ(t.ui.messages, std::vector<std::string>{kLongPath});
  ASSERT_EQ(t.ui.fileRequests.size(), 2u);
  EXPECT_EQ(t.ui.fileRequests[1].defaultExt, "QVM");
  EXPECT_EQ(t.ui.fileRequests[1].filter, "Quorvane form|*.qvm|All|*.*");
  EXPECT_EQ(t.program.scriptFile, path);
  EXPECT_EQ(t.program.mainWindow.caption, "Long path form");
  EXPECT_EQ(t.program.pageCount, 4);
  ExpectPageOne();
}

TEST_F(OpenFormTest, LaterFreshFormsRestartTheOpenedForm) {
  std::string script =
      t.WriteScript("other.qvm", "FormTitle=Other\r\nTotalPages=5\r\nAlias=a\r\nI1=Other one");
  t.ui.fileAnswers.push_back(script);
  OpenForm(t.program);
  Work();
  StartFreshForm(t.program);
  EXPECT_EQ(t.program.mainWindow[MainControl::Instruction].caption, "Other one");
  EXPECT_EQ(t.program.pageCount, 5);
  EXPECT_EQ(t.program.scriptFile, script);
}

}  // namespace
}  // namespace qv::test
