#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "events/Events.h"
#include "shell/StickyLayout.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

struct Place {
  double left, top, width, height;
  bool operator==(const Place&) const = default;
};

Place PlaceOf(const Control& c) { return {c.left, c.top, c.width, c.height}; }

// A recorded anchor as "BR,<from bottom>,<from right>" ("B", "R" for one edge); "" when none is recorded.
std::string AnchorText(const Control& c) {
  const EdgeAnchor& a = c.anchor;
  if (!a.recorded) return "";
  auto whole = [](double d) { return std::to_string(static_cast<long long>(d)); };
  return std::string(a.bottom ? "B" : "") + (a.right ? "R" : "") + "," + whole(a.fromBottom) + "," +
         whole(a.fromRight);
}

std::ostream& operator<<(std::ostream& os, const Place& p) {
  return os << "{left " << p.left << ", top " << p.top << ", width " << p.width << ", height " << p.height
            << "}";
}

class StickyLayoutTest : public ::testing::Test {
 protected:
  test::TestProgram tp;
  Program& program = tp.program;
  Window& main = tp.program.mainWindow;

  // The window is at its design size when start-up records the layout.
  void Record() {
    ASSERT_EQ(main.width, 8745);
    ASSERT_EQ(main.height, 6405);
    RecordStickyLayout(main);
  }

  // What the Qt layer does when the user drags the window.
  void ResizeTo(double width, double height, WindowState state = WindowState::Normal) {
    main.width = width;
    main.height = height;
    main.state = state;
    OnMainResize(program);
  }

  std::map<std::string, Place> Places() const {
    std::map<std::string, Place> places;
    for (const Control& c : main.controls) places[c.name] = PlaceOf(c);
    return places;
  }
  std::vector<std::string> Anchors() const {
    std::vector<std::string> anchors;
    for (const Control& c : main.controls) anchors.push_back(AnchorText(c));
    return anchors;
  }
};

constexpr MainControl kButtons[] = {MainControl::BackButton, MainControl::NextButton,
                                    MainControl::ExitButton};

TEST_F(StickyLayoutTest, RecordsAnchorsFromTheDesignSize) {
  Record();
  // Frames and INSTRUCT: width 5340 twips is 5396 own-scale units, set against
  // the outer width in twips as it is.
  for (MainControl frame : fields::kFrames) EXPECT_EQ(AnchorText(main[frame]), "BR,2790,3349") << frame;
  EXPECT_EQ(AnchorText(main[MainControl::Notes]), "BR,3165,3705");
  EXPECT_EQ(AnchorText(main[MainControl::BackButton]), "BR,1305,4047");
  EXPECT_EQ(AnchorText(main[MainControl::NextButton]), "BR,1305,2683");
  EXPECT_EQ(AnchorText(main[MainControl::ExitButton]), "BR,1305,1319");
  EXPECT_EQ(AnchorText(main[MainControl::Instruction]), "R,0,3349");
  for (const Control& c : main.controls) {
    const std::string anchor = AnchorText(c);
    if (anchor.rfind("BR,", 0) != 0 && anchor.rfind("R,", 0) != 0) {
      EXPECT_EQ(anchor, "") << c.name;
    }
  }
}

TEST_F(StickyLayoutTest, WorkedExampleMakingTheWindow1000Higher) {
  Record();
  ResizeTo(8745, 7405);
  for (MainControl frame : fields::kFrames) EXPECT_EQ(main[frame].height, 4615) << frame;
  EXPECT_EQ(main[MainControl::Notes].height, 4240);
  for (MainControl button : kButtons) {
    EXPECT_EQ(main[button].top, 6100) << button;
    EXPECT_EQ(main[button].height, 390) << button;
  }
}

TEST_F(StickyLayoutTest, GrowingBothWaysMovesAndStretchesOnlyTheMarkedControls) {
  const auto before = Places();
  Record();
  ResizeTo(8745 + 1000, 6405 + 1000);

  // Frames keep their corner (page set-up places them) and grow by 1000 units
  // of the window's own scale from the whole number they were recorded at.
  std::map<std::string, Place> expected = {
      {"Notes", {150, 225, 6040, 4240}},
      {"Instruction", {3150 / kMainScaleX, 150, 6396, 840}},
      {"BackButton", {5698, 6100, 1140 / kMainScaleX, 390}},
      {"NextButton", {7062, 6100, 1140 / kMainScaleX, 390}},
      {"ExitButton", {8426, 6100, 1140 / kMainScaleX, 390}},
  };
  for (MainControl frame : fields::kFrames) {
    Place p = before.at(std::string(NameOf(frame)));
    expected[std::string(NameOf(frame))] = {p.left, p.top, 6396, 4615};
  }
  for (const Control& c : main.controls) {
    auto it = expected.find(c.name);
    if (it != expected.end()) {
      EXPECT_EQ(PlaceOf(c), it->second) << c.name;
    } else {
      EXPECT_EQ(PlaceOf(c), before.at(c.name)) << c.name << " is not marked and must stay";
    }
  }
}

TEST_F(StickyLayoutTest, BackToTheDesignSizeRestoresTheRecordedPlaces) {
  Record();
  ResizeTo(12000, 9000);
  ResizeTo(8745, 6405);
  for (MainControl frame : fields::kFrames) {
    EXPECT_EQ(main[frame].height, 3615) << frame;
    EXPECT_EQ(main[frame].width, 5396) << frame;
  }
  EXPECT_EQ(PlaceOf(main[MainControl::Notes]), (Place{150, 225, 5040, 3240}));
  EXPECT_EQ(PlaceOf(main[MainControl::NextButton]), (Place{6062, 5100, 1140 / kMainScaleX, 390}));
}

TEST_F(StickyLayoutTest, SecondRecordingChangesNothing) {
  Record();
  const auto anchors = Anchors();
  ResizeTo(11000, 8000);  // even at another size: there are no marks left to record
  RecordStickyLayout(main);
  EXPECT_EQ(Anchors(), anchors);
}

TEST_F(StickyLayoutTest, ResizeBeforeRecordingMovesNothing) {
  const auto before = Places();
  const auto anchors = Anchors();
  ResizeTo(12000, 9000);
  EXPECT_EQ(Places(), before);
  EXPECT_EQ(Anchors(), anchors);
}

TEST_F(StickyLayoutTest, MinimumSizeInTheNormalState) {
  struct Case {
    double width, height, expectedWidth, expectedHeight;
  };
  for (Case c : {Case{8000, 6000, 8745, 6405}, Case{8744, 9000, 8745, 9000}, Case{10000, 6404, 10000, 6405},
                 Case{100, -50, 8745, 6405}, Case{8745, 6405, 8745, 6405}}) {
    ResizeTo(c.width, c.height);
    EXPECT_EQ(main.width, c.expectedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(main.height, c.expectedHeight) << c.width << "x" << c.height;
  }
}

TEST_F(StickyLayoutTest, SnappingBackLaysOutAtTheMinimumSize) {
  Record();
  ResizeTo(10000, 8000);
  ResizeTo(5000, 4000);
  EXPECT_EQ(main.width, 8745);
  EXPECT_EQ(main.height, 6405);
  EXPECT_EQ(main[MainControl::EditGroup].height, 3615);
  EXPECT_EQ(main[MainControl::EditGroup].width, 5396);
  EXPECT_EQ(main[MainControl::ExitButton].top, 5100);
  EXPECT_EQ(main[MainControl::ExitButton].left, 7426);
}

TEST_F(StickyLayoutTest, MinimisingChangesNothing) {
  Record();
  ResizeTo(10000, 8000);
  const auto before = Places();
  ResizeTo(2000, 400, WindowState::Minimized);
  EXPECT_EQ(main.width, 2000) << "no minimum size while minimised";
  EXPECT_EQ(main.height, 400);
  EXPECT_EQ(Places(), before);
}

TEST_F(StickyLayoutTest, MaximisingLaysOutWithoutTheMinimumAndRestoringLaysOutAgain) {
  Record();
  ResizeTo(19320, 11520, WindowState::Maximized);
  EXPECT_EQ(main[MainControl::EditGroup].height, 11520 - 2790);
  EXPECT_EQ(main[MainControl::EditGroup].width, 19320 - 3349);
  EXPECT_EQ(main[MainControl::NextButton].top, 11520 - 1305);
  EXPECT_EQ(main[MainControl::NextButton].left, 19320 - 2683);

  // A maximised window on a small screen keeps its size.
  ResizeTo(8000, 6000, WindowState::Maximized);
  EXPECT_EQ(main.width, 8000);
  EXPECT_EQ(main.height, 6000);
  EXPECT_EQ(main[MainControl::Notes].height, 6000 - 3165);

  ResizeTo(9745, 7405, WindowState::Normal);
  EXPECT_EQ(main[MainControl::Notes].height, 4240);
  EXPECT_EQ(main[MainControl::BackButton].left, 5698);
}

TEST_F(StickyLayoutTest, NegativeSizeIsRefusedAndTheControlKeepsWhatItHad) {
  Record();
  ResizeTo(10000, 8000);
  // Too small for the frames' distances: their sizes would drop below zero.
  ResizeTo(3000, 2000, WindowState::Maximized);
  EXPECT_EQ(main[MainControl::EditGroup].height, 8000 - 2790);
  EXPECT_EQ(main[MainControl::EditGroup].width, 10000 - 3349);
  EXPECT_EQ(main[MainControl::Notes].height, 8000 - 3165);
  EXPECT_EQ(main[MainControl::Notes].width, 10000 - 3705);
  // Positions may be anything; the buttons still follow the corner.
  EXPECT_EQ(main[MainControl::ExitButton].top, 2000 - 1305);
  EXPECT_EQ(main[MainControl::ExitButton].left, 3000 - 1319);
  ResizeTo(1000, 1000, WindowState::Maximized);
  EXPECT_EQ(main[MainControl::ExitButton].top, -305);
  EXPECT_EQ(main[MainControl::ExitButton].left, -319);
}

// The two routines work on any window, with the kinds the main window does not use.
TEST(StickyLayoutOtherWindow, BottomAndRightKindsAndWholeNumbers) {
  Window w;
  w.width = 1000;
  w.height = 1000;
  auto add = [&](ControlKind kind, const char* name, EdgeAnchor anchor, double left, double top, double width,
                 double height) {
    Control c;
    c.kind = kind;
    c.name = name;
    c.anchor = anchor;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    w.Add(c);
  };
  add(ControlKind::CommandButton, "bottomButton", {.bottom = true}, 10, 800.5, 100, 50);
  add(ControlKind::CommandButton, "rightButton", {.right = true}, 700.5, 10, 100, 50);
  add(ControlKind::TextBox, "bottomText", {.bottom = true}, 10, 10, 300, 1500);
  add(ControlKind::ListBox, "rightText", {.right = true}, 10, 10, 1201.5, 300);
  add(ControlKind::CommandButton, "bottomRightButton", {.bottom = true, .right = true}, 899.5, 899.5, 50, 50);

  RecordStickyLayout(w);
  // Whole numbers are rounded half to even; a negative distance keeps its sign.
  EXPECT_EQ(AnchorText(test::Named(w, "bottomButton")), "B,200,0");
  EXPECT_EQ(AnchorText(test::Named(w, "rightButton")), "R,0,300");
  EXPECT_EQ(AnchorText(test::Named(w, "bottomText")), "B,-500,0");
  EXPECT_EQ(AnchorText(test::Named(w, "rightText")), "R,0,-202");
  EXPECT_EQ(AnchorText(test::Named(w, "bottomRightButton")), "BR,100,100");

  w.width = 1500;
  w.height = 2000;
  ApplyStickyLayout(w);
  EXPECT_EQ(PlaceOf(test::Named(w, "bottomButton")), (Place{10, 1800, 100, 50}));
  EXPECT_EQ(PlaceOf(test::Named(w, "rightButton")), (Place{1200, 10, 100, 50}));
  EXPECT_EQ(PlaceOf(test::Named(w, "bottomText")), (Place{10, 10, 300, 2500}));
  EXPECT_EQ(PlaceOf(test::Named(w, "rightText")), (Place{10, 10, 1702, 300}));
  EXPECT_EQ(PlaceOf(test::Named(w, "bottomRightButton")), (Place{1400, 1900, 50, 50}));
}

TEST(StickyLayoutOtherWindow, AppliesRecordedDistancesAndPassesMenusOver) {
  Window w;
  w.width = 5000;
  w.height = 5000;
  Control c;
  c.kind = ControlKind::Frame;
  c.name = "box";
  c.width = 1;
  c.height = 1;
  c.anchor = {.bottom = true, .right = true, .recorded = true, .fromBottom = 100, .fromRight = 0};
  w.Add(c);
  Control menu;
  menu.kind = ControlKind::Menu;
  menu.name = "mnuSomething";
  menu.anchor = {
      .bottom = true, .right = true, .recorded = true, .fromBottom = 10, .fromRight = 10};  // no place to set
  w.Add(menu);

  ApplyStickyLayout(w);
  EXPECT_EQ(test::Named(w, "box").height, 4900);
  EXPECT_EQ(test::Named(w, "box").width, 5000);
  EXPECT_EQ(PlaceOf(test::Named(w, "mnuSomething")), (Place{0, 0, 0, 0}));
}

}  // namespace
}  // namespace qv
