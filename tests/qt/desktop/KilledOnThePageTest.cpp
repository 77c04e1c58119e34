// The program killed while the user is still on a page: what was typed there,
// never stored because the page was never left, comes back at the next start.
// The program runs as its own process on the desktop and gets its keys through
// the X server; it is killed with SIGKILL.
#include "qt/desktop/OwnProcess.h"

namespace qv::test {
namespace {

const char* const kNotesForm =
    "[Script]\r\n"
    "FormTitle=Desk Notes\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=3\r\n"
    "Alias=desk@example.com\r\n"
    "I1=Welcome.\r\n"
    "I2=Anything else?\r\n"
    "F2FIELD=SCROLL, Notes\r\n"
    "F2SWITCH=1\r\n"
    "I3=Thank you.\r\n";

using KilledOnThePage = OwnProcess;

TEST_F(KilledOnThePage, TextTypedIntoTheMultiLineFieldComesBackAfterKillDashNine) {
  ASSERT_NO_FATAL_FAILURE(CopyProgram(kNotesForm));
  ASSERT_NO_FATAL_FAILURE(StartAndActivate("Desk Notes"));
  // Enter presses "Next >"; on page 2 the keyboard is in the multi-line field.
  Xdotool({"key", "--delay", "100", "Return"});
  Settle(500);
  Xdotool({"type", "--delay", "20", "Handle with care."});
  Xdotool({"key", "Return"});
  Xdotool({"type", "--delay", "20", "Keep it upright"});
  Settle(3000);
  ASSERT_NO_FATAL_FAILURE(Kill());

  // The next start, in this process: asked, and the page comes back as it was shown.
  StartAgain();
  ASSERT_EQ(ui.questions.size(), 1u) << "nothing offered back";
  EXPECT_EQ(ui.questions[0].rfind(
                "Quorvane was not closed properly last time.  Restore the entries of Desk Notes", 0),
            0u)
      << ui.questions[0];
  EXPECT_EQ(next.currentPage, 2);
  EXPECT_EQ(next.mainWindow[MainControl::Notes].text, "Handle with care.\r\nKeep it upright");
}

}  // namespace
}  // namespace qv::test
