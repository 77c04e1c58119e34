// Message templates and the translator port: parts are put in once, in the order
// a translation asks for, and without a translator the written text stays.
#include "platform/Translate.h"

#include <gtest/gtest.h>

#include <string>

#include "support/RowName.h"

namespace qv::test {
namespace {

struct FillCase {
  std::string name;
  std::string pattern;
  std::string expected;
};

class FilledTemplate : public testing::TestWithParam<FillCase> {};

// Each row gets the same two parts, a file name as %1 and a reason as %2, and need not use both.
TEST_P(FilledTemplate, PutsEachPartWhereItsNumberStands) {
  EXPECT_EQ(Filled(GetParam().pattern, {"form.qvm", "no such file"}), GetParam().expected);
}

// A number without a part stays as written, as %3 does here, and so does a percent sign with no
// number after it: in "100% of %1%" only the middle one is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilledTemplate,
    testing::Values(FillCase{"InOrder", "Cannot open %1: %2.", "Cannot open form.qvm: no such file."},
                    FillCase{"Reordered", "%2 (%1)", "no such file (form.qvm)"},
                    FillCase{"Repeated", "%1, %1", "form.qvm, form.qvm"},
                    FillCase{"NumberWithoutPart", "%1 and %3", "form.qvm and %3"},
                    FillCase{"PercentAlone", "100% of %1%", "100% of form.qvm%"},
                    FillCase{"NoPlaceholder", "Printing was cancelled.", "Printing was cancelled."}),
    ByName());

// The pattern is gone through once. Filling %1 first and then searching the result for %2 would
// give "50later off then later".
TEST(FilledTemplate, LeavesAPlaceholderInsideAPartAsItIs) {
  EXPECT_EQ(Filled("%1 then %2", {"50%2 off", "later"}), "50%2 off then later");
}

// Puts the context in front, so the result shows that both arguments arrived.
std::string Shouted(const char* context, const char* source) { return std::string(context) + ": " + source; }
// An empty result means that there is no translation.
std::string NoTranslation(const char*, const char*) { return {}; }
std::string DayFirst(const std::string& date) { return date == "12/17/26 13:45:00" ? "17.12.26 13:45" : ""; }

// The translator is shared by the whole program, so the last step takes it out again for the tests
// that follow. The checks are EXPECTs and do not stop the test, so that step is reached even after
// a failure.
TEST(Translator, IsUsedOnlyWhileInstalled) {
  EXPECT_EQ(Translated("Message", "Printing was cancelled."), "Printing was cancelled.");
  EXPECT_EQ(ShownDate("12/17/26 13:45:00"), "12/17/26 13:45:00");
  InstallTranslator(&Shouted, &DayFirst);
  EXPECT_EQ(Translated("Message", "Printing was cancelled."), "Message: Printing was cancelled.");
  EXPECT_EQ(ShownDate("12/17/26 13:45:00"), "17.12.26 13:45");
  EXPECT_EQ(ShownDate("17.12.2026"), "17.12.2026");  // one it cannot read is shown as stored
  InstallTranslator(&NoTranslation, nullptr);
  EXPECT_EQ(Translated("Message", "Printing was cancelled."), "Printing was cancelled.");
  InstallTranslator(nullptr, nullptr);
  EXPECT_EQ(Translated("Message", "Printing was cancelled."), "Printing was cancelled.");
}

}  // namespace
}  // namespace qv::test
