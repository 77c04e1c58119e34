// The Load event with a data file named on the command line: start-up shows the
// default form, then the file is imported as Import Data would.
#include <gtest/gtest.h>

#include "events/Events.h"
#include "lifecycle/FormFixtures.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// A data file named at start: the default form starts and the file is imported.
TEST(StartUpWithDataFile, ADataFileNamedAtStartIsImportedIntoTheDefaultForm) {
  TestProgram t;
  WriteServiceForm(t);
  const std::string data = t.folder.Write("saved.qvd", "[Page 2]\r\nPage2.33=Desk lamp\r\n");
  t.program.startDataFile = data;

  OnMainLoad(t.program);

  ASSERT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.scriptFile, "");
  EXPECT_EQ(t.program.dataFile, data);
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "[Page 2]\r\nPage2.33=Desk lamp\r\n");
  EXPECT_TRUE(t.ui.messages.empty());
}

TEST(StartUpWithDataFile, AMissingDataFileNamedAtStartIsReportedAndTheFormStaysOpen) {
  TestProgram t;
  WriteServiceForm(t);
  t.program.startDataFile = t.folder.File("gone.qvd");

  OnMainLoad(t.program);

  EXPECT_FALSE(t.program.ended);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_NE(t.ui.messages[0].find("No such file"), std::string::npos) << t.ui.messages[0];
}

}  // namespace
}  // namespace qv::test
