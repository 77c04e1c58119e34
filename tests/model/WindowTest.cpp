// The window model's own rules, apart from any page.
#include "model/Window.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"

namespace qv::test {
namespace {

TEST(Window, ChoosingAnOptionClearsTheOthersOfItsFrameOnly) {
  TestProgram t;
  Window& w = t.program.mainWindow;
  // All six options start out on, a state that one choice cannot leave behind, so the clearing has
  // to reach each of the other five and not just the last one chosen.
  for (int k = 1; k <= 6; ++k) w[RadioField(k)].value = -1;
  w[MainControl::Check2].value = 1;

  w.ChooseOption(Index(RadioField(4)));
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(w[RadioField(k)].value, k == 4 ? -1 : 0) << k;
  EXPECT_EQ(w[MainControl::Check2].value, 1) << "a check box of another frame is no option";

  // Going back to 1 shows option 4, just chosen, being cleared in its turn.
  w.ChooseOption(Index(RadioField(1)));
  EXPECT_EQ(w[RadioField(1)].value, -1);
  EXPECT_EQ(w[RadioField(4)].value, 0);
}

}  // namespace
}  // namespace qv::test
