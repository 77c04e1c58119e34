// The README's "Write your first form" example works as the README says to use it:
// saved in the top folder of the source tree, its pictures are found.
#include <gtest/gtest.h>

#include <filesystem>

#include "lifecycle/Lifecycle.h"
#include "platform/FileOps.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

std::string FirstFormExample() {
  std::string readme;
  if (!ReadWholeFile(QUORVANE_SOURCE_DIR "/README.md", readme)) return {};
  size_t section = readme.find("## Write your first form");
  if (section == std::string::npos) return {};
  size_t start = readme.find("```ini\n", section);
  if (start == std::string::npos) return {};
  start += 7;
  size_t end = readme.find("```", start);
  return end == std::string::npos ? std::string() : readme.substr(start, end - start);
}

TEST(FirstFormExample, StartsWithBothOfItsPictures) {
  const std::string example = FirstFormExample();
  ASSERT_NE(example.find("[Script]"), std::string::npos) << "no example in the README";
  TestProgram t;
  t.WriteSettings("FormTitle=Default\r\nPageBitmap=p.png\r\nTitleBitmap=t.png\r\nTotalPages=1\r\nAlias=a");
  // The top folder of the source tree, as far as the example can see.
  std::filesystem::create_directory_symlink(QUORVANE_SOURCE_DIR "/examples", t.folder.File("examples"));
  t.program.commandLine = t.folder.Write("first.qvm", example);

  StartUp(t.program);

  ASSERT_FALSE(t.program.ended);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.mainWindow.caption, "Service Request");
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, t.folder.File("examples/page.png"));
  EXPECT_EQ(t.program.splashWindow[SplashControl::TitlePicture].picture, t.folder.File("examples/title.png"));
}

}  // namespace
}  // namespace qv::test
