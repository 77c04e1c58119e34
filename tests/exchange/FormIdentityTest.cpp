// Data files that say which form they were saved from, and the question before
// one fills another form.
#include <gtest/gtest.h>

#include "events/Events.h"
#include "exchange/Exchange.h"
#include "exchange/FormIdentity.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "store/Scratch.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// Runs Export and Import through the main menu and checks the [Form] section that ties a data file
// to its form. A test calls Start first; Export then plants a store in SCRATCH1.TXT and returns
// the file saved from it, while Import feeds a file in. Both helpers queue the file dialog's
// answer before the click, because the command takes it while the click runs.
const std::string kStore =
    "[Page 2]\r\nPage2.33=Ann\r\n[Email Section 2]\r\nSection=Contact\r\nItem33=Name: Ann\r\n";
// The title in the question comes from the data file's Title line, not from its Id: the cases
// below save Id=leave with Title=Leave Request.
const std::string kQuestion = "This data file was saved from the form Leave Request. Import it anyway?";

class FormIdentityTest : public testing::Test {
 protected:
  // The service form, naming itself `formId` when one is given.
  void Start(const std::string& formId, std::string_view settings = {}) {
    std::string form = kServiceForm;
    if (!formId.empty()) form += "FormId=" + formId + "\r\n";
    t.WriteSettings(form, settings);
    t.folder.Write("page.png", "page picture");
    t.folder.Write("title.png", "title picture");
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
  }
  // Replaces the store on disk after start-up, so the test alone decides what is exported.
  std::string Export(const std::string& store = kStore) {
    t.folder.Write("SCRATCH1.TXT", store);
    t.ui.fileAnswers.push_back(t.folder.File("out.QVD"));
    OnMainClick(t.program, MainControl::ExportDataMenu);
    return t.folder.Read("out.QVD");
  }
  void Import(const std::string& dataFile) {
    t.ui.fileAnswers.push_back(t.folder.Write("in.QVD", dataFile));
    OnMainClick(t.program, MainControl::ImportDataMenu);
  }
  TestProgram t;
};

TEST_F(FormIdentityTest, ExportOfANamedFormSaysWhichFormAndEditionOnce) {
  Start("it-request");
  const std::string saved = Export();
  const std::optional<FormIdentity> identity = IdentityInDataFile(saved);
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->id, "it-request");
  EXPECT_EQ(identity->title, "Service Request");
  EXPECT_EQ(identity->version.size(), 16u);
  // Comparing the first kStore.size() bytes also fixes the order: the identity follows the
  // entries.
  EXPECT_EQ(saved.substr(0, kStore.size()), kStore) << "the entries are saved as stored";
  // The store of an imported file holds the section already: it is written once.
  const std::string again = Export(saved);
  EXPECT_EQ(again, saved);
}

TEST_F(FormIdentityTest, TheEditionFollowsTheScriptNotTheUsersSettings) {
  Start("it-request");
  const std::string version = IdentityOfActiveForm(t.program)->version;
  // The form is not started again between the writes, so the identity has to be worked out from
  // the settings as they now stand. Only the second argument differs here; the next write drops it
  // and adds an I3 line, which must give another version.
  t.WriteSettings(kServiceForm + "FormId=it-request\r\n", "[Settings]\r\nFontSize=11\r\n");
  EXPECT_EQ(IdentityOfActiveForm(t.program)->version, version);
  t.WriteSettings(kServiceForm + "FormId=it-request\r\nI3=Anything else at all?\r\n");
  EXPECT_NE(IdentityOfActiveForm(t.program)->version, version);
}

TEST_F(FormIdentityTest, AFormWithoutANameSavesItsStoreAsItIsAndPassesNoOtherFormsName) {
  Start("");
  EXPECT_EQ(Export(), kStore);
  // A store can carry the section of a form whose file was imported earlier; passing it on would
  // label these entries as those of leave.
  const std::string fromOther = kStore + "[Form]\r\nId=leave\r\nVersion=0123456789abcdef\r\nTitle=Leave\r\n";
  EXPECT_EQ(Export(fromOther), kStore);
}

struct ImportCase {
  std::string name;
  std::string activeId;  // empty: the form names itself not
  std::string savedId;   // empty: the data file has no [Form] section
  // True when savedId is given and differs from activeId, an unnamed form included: leave into
  // it-request asks, it-request into it-request does not.
  bool asks;
};
void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.name; }

class ImportQuestion : public FormIdentityTest, public testing::WithParamInterface<ImportCase> {};

TEST_P(ImportQuestion, AsksOnlyForAnotherFormsFileAndNoKeepsEverything) {
  const ImportCase& c = GetParam();
  Start(c.activeId);
  // Mine and Ann share one key, so the value read back tells whether the import went ahead.
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=Mine\r\n");
  const std::string data =
      c.savedId.empty() ? kStore : kStore + "[Form]\r\nId=" + c.savedId + "\r\nTitle=Leave Request\r\n";
  // No yes/no answer is queued yet, so a question asked here is answered No.
  Import(data);
  if (!c.asks) {
    EXPECT_TRUE(t.ui.questions.empty());
    EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "Ann");
    return;
  }
  ASSERT_EQ(t.ui.questions.size(), 1u);
  EXPECT_EQ(t.ui.questions[0], kQuestion);
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "Mine") << "No leaves the entries as they were";
  t.ui.questions.clear();
  t.ui.yesNoAnswers = {true, true};  // this form's question, then discarding the entries
  Import(data);
  EXPECT_EQ(t.ui.questions.front(), kQuestion);
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "Ann");
}

INSTANTIATE_TEST_SUITE_P(DataFiles, ImportQuestion,
                         testing::Values(ImportCase{"FileWithoutFormSection", "it-request", "", false},
                                         ImportCase{"FileOfThisForm", "it-request", "it-request", false},
                                         ImportCase{"FileOfAnotherForm", "it-request", "leave", true},
                                         ImportCase{"NamedFileIntoAnUnnamedForm", "", "leave", true},
                                         ImportCase{"NeitherNamed", "", "", false}),
                         [](const testing::TestParamInfo<ImportCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qv::test
