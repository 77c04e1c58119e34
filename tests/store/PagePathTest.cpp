// The page path is worked out once and kept for the clicks after: it must follow
// every change that moves it, the recorded choice, the page count and any edit of
// the script, however it is made.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "store/PagePath.h"
#include "store/Script.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

using Path = std::vector<int>;

// Six pages: choice 1 passes over pages 2 and 3, choice 2 over page 4.
std::string SkippingForm(const char* pageFourSkips = "2") {
  FormScript form;
  form.Title("T").Pictures("p", "t").Pages(6).Alias("A");
  form.Page(2).Skip("1").Page(3).Skip("1, 3").Page(4).Skip(pageFourSkips).Page(6).Skip("1,2");
  return form;
}

struct PathTest : ::testing::Test {
  TestProgram t;
  void SetUp() override {
    t.WriteSettings(SkippingForm());
    t.program.pageCount = 6;
  }
  Path WithChoice(int choice) {
    t.program.recordedChoice = static_cast<int16_t>(choice);
    return PagesOnPath(t.program);
  }
};

TEST_F(PathTest, FollowsTheChoiceAndThePageCount) {
  EXPECT_EQ(WithChoice(1), (Path{1, 4, 5, 6}));
  EXPECT_EQ(WithChoice(2), (Path{1, 2, 3, 5, 6}));
  EXPECT_EQ(WithChoice(0), (Path{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(WithChoice(1), (Path{1, 4, 5, 6}));
  t.program.pageCount = 3;  // the last page is always shown
  EXPECT_EQ(PagesOnPath(t.program), (Path{1, 3}));
  EXPECT_TRUE(IsPageNumberSkipped(t.program, 6));
  EXPECT_FALSE(IsPageNumberSkipped(t.program, 7));
}

TEST_F(PathTest, FollowsAnEditOfTheSameSizeAndTime) {
  ASSERT_EQ(WithChoice(2), (Path{1, 2, 3, 5, 6}));
  EditKeepingSizeAndTime(ActiveScriptFile(t.program), "F4SKIP=2", "F4SKIP=5");
  EXPECT_EQ(PagesOnPath(t.program), (Path{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(IsPageNumberSkipped(t.program, 4));
}

TEST_F(PathTest, FollowsAReplacedOrAnotherScript) {
  ASSERT_EQ(WithChoice(3), (Path{1, 2, 4, 5, 6}));
  const std::string file = ActiveScriptFile(t.program);
  const std::string fresh = t.folder.Write("new.ini", "[Script]\r\n" + SkippingForm("2,3") + "\r\n");
  ASSERT_EQ(std::rename(fresh.c_str(), file.c_str()), 0);
  EXPECT_EQ(PagesOnPath(t.program), (Path{1, 2, 5, 6}));
  t.program.scriptFile = t.WriteScript("other.qvm", SkippingForm("9"));
  EXPECT_EQ(PagesOnPath(t.program), (Path{1, 2, 4, 5, 6}));
  EXPECT_TRUE(IsPageNumberSkipped(t.program, 3));
}

}  // namespace
}  // namespace qv::test
