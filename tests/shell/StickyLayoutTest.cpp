#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "events/Events.h"
#include "shell/StickyLayout.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

// The comparison is exact, with no tolerance. That works because laid-out values are whole
// numbers, and the others are either untouched or worked out in the test by a division such as
// 1140 / kMainScaleX.
struct Place {
  double left, top, width, height;
  bool operator==(const Place&) const = default;
};

Place PlaceOf(const Control& c) { return {c.left, c.top, c.width, c.height}; }

// A place as the screen shows it: each measure to the nearest whole pixel.
struct Pixels {
  long left, top, width, height;
  bool operator==(const Pixels&) const = default;
};

Pixels PixelsOf(const Control& c) {
  return {std::lround(c.left), std::lround(c.top), std::lround(c.width), std::lround(c.height)};
}

// A distance with at most two decimals: "186", "220.97", "-201.5".
std::string Distance(double d) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", d);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// A recorded anchor as "BR,<from bottom>,<from right>" ("B", "R" for one edge); "" when none is recorded.
std::string AnchorText(const Control& c) {
  const EdgeAnchor& a = c.anchor;
  if (!a.recorded) return "";
  return std::string(a.bottom ? "B" : "") + (a.right ? "R" : "") + "," + Distance(a.fromBottom) + "," +
         Distance(a.fromRight);
}

std::ostream& operator<<(std::ostream& os, const Place& p) {
  return os << "{left " << p.left << ", top " << p.top << ", width " << p.width << ", height " << p.height
            << "}";
}
std::ostream& operator<<(std::ostream& os, const Pixels& p) {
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
    ASSERT_EQ(main.width, 583);
    ASSERT_EQ(main.height, 427);
    RecordStickyLayout(main);
  }

  // What the Qt layer does when the user drags the window.
  void ResizeTo(double width, double height, WindowState state = WindowState::Normal) {
    // Size and state are set first because OnMainResize reads them from the window, and may raise
    // the size to the minimum.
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
  // Across the window, distances are in the window's own scale: the frames and the
  // instruction, 356 pixels wide, stand 3349 of its units (220.97 pixels) from the
  // right edge. Inside a frame and downwards, in plain pixels.
  for (MainControl frame : fields::kFrames) EXPECT_EQ(AnchorText(main[frame]), "BR,186,220.97") << frame;
  EXPECT_EQ(AnchorText(main[MainControl::Notes]), "BR,211,247");
  EXPECT_EQ(AnchorText(main[MainControl::BackButton]), "BR,87,267.02");
  EXPECT_EQ(AnchorText(main[MainControl::NextButton]), "BR,87,177.03");
  EXPECT_EQ(AnchorText(main[MainControl::ExitButton]), "BR,87,87.03");
  EXPECT_EQ(AnchorText(main[MainControl::Instruction]), "R,0,220.97");
  // The attachment list's buttons keep their distance from the foot of its frame.
  EXPECT_EQ(AnchorText(main[MainControl::AddFileButton]), "B,222,0");
  EXPECT_EQ(AnchorText(main[MainControl::RemoveFileButton]), "B,222,0");
  for (const Control& c : main.controls) {
    const std::string anchor = AnchorText(c);
    const bool fileButton =
        c.name == NameOf(MainControl::AddFileButton) || c.name == NameOf(MainControl::RemoveFileButton);
    if (anchor.rfind("BR,", 0) != 0 && anchor.rfind("R,", 0) != 0 && !fileButton) {
      EXPECT_EQ(anchor, "") << c.name;
    }
  }
}

TEST_F(StickyLayoutTest, WorkedExampleMakingTheWindow100Higher) {
  Record();
  ResizeTo(583, 527);
  for (MainControl frame : fields::kFrames) EXPECT_EQ(main[frame].height, 341) << frame;
  EXPECT_EQ(main[MainControl::Notes].height, 316);
  for (MainControl button : kButtons) {
    EXPECT_EQ(main[button].top, 440) << button;
    EXPECT_EQ(main[button].height, 26) << button;
  }
}

TEST_F(StickyLayoutTest, GrowingBothWaysMovesAndStretchesOnlyTheMarkedControls) {
  const auto before = Places();
  Record();
  ResizeTo(583 + 100, 427 + 100);

  // Downwards and inside a frame, everything follows pixel for pixel; across the
  // window, in its own scale: the frames grow by 99 of the 100 pixels.
  std::map<std::string, Pixels> expected = {
      {"Notes", {10, 15, 436, 316}},           {"Instruction", {210, 10, 455, 56}},
      {"BackButton", {409, 440, 76, 26}},      {"NextButton", {499, 440, 76, 26}},
      {"ExitButton", {589, 440, 76, 26}},      {"ReviewText", {210, 75, 455, 341}},
      {"FileList", {10, 20, 436, 235}},        {"AddFileButton", {10, 305, 76, 26}},
      {"RemoveFileButton", {96, 305, 76, 26}},
  };
  for (MainControl frame : fields::kFrames) {
    Pixels p = PixelsOf(main[frame]);  // page set-up places the frames; they keep their corner
    EXPECT_EQ(p.left, std::lround(before.at(std::string(NameOf(frame))).left)) << frame;
    expected[std::string(NameOf(frame))] = {p.left, p.top, 455, 341};
  }
  for (const Control& c : main.controls) {
    auto it = expected.find(c.name);
    if (it != expected.end()) {
      EXPECT_EQ(PixelsOf(c), it->second) << c.name;
    } else {
      EXPECT_EQ(PlaceOf(c), before.at(c.name)) << c.name << " is not marked and must stay";
    }
  }
}

TEST_F(StickyLayoutTest, BackToTheDesignSizeRestoresTheRecordedPlaces) {
  const auto before = Places();
  Record();
  ResizeTo(800, 600);
  ResizeTo(583, 427);
  for (MainControl frame : fields::kFrames) {
    const Place designed = before.at(std::string(NameOf(frame)));
    EXPECT_EQ(main[frame].height, designed.height) << frame;
    EXPECT_DOUBLE_EQ(main[frame].width, designed.width) << frame;
  }
  EXPECT_EQ(PlaceOf(main[MainControl::Notes]), (Place{10, 15, 336, 216}));
  const Place next = before.at("NextButton");
  EXPECT_DOUBLE_EQ(main[MainControl::NextButton].left, next.left);
  EXPECT_EQ(main[MainControl::NextButton].top, next.top);
  EXPECT_EQ(PixelsOf(main[MainControl::NextButton]), (Pixels{400, 340, 76, 26}));
}

TEST_F(StickyLayoutTest, SecondRecordingChangesNothing) {
  Record();
  const auto anchors = Anchors();
  ResizeTo(733, 533);  // even at another size: there are no marks left to record
  RecordStickyLayout(main);
  EXPECT_EQ(Anchors(), anchors);
}

TEST_F(StickyLayoutTest, ResizeBeforeRecordingMovesNothing) {
  const auto before = Places();
  const auto anchors = Anchors();
  ResizeTo(800, 600);
  EXPECT_EQ(Places(), before);
  EXPECT_EQ(Anchors(), anchors);
}

TEST_F(StickyLayoutTest, MinimumSizeInTheNormalState) {
  struct Case {
    double width, height, expectedWidth, expectedHeight;
  };
  for (Case c : {Case{533, 400, 583, 427}, Case{582, 600, 583, 600}, Case{667, 426, 667, 427},
                 Case{7, -3, 583, 427}, Case{583, 427, 583, 427}}) {
    ResizeTo(c.width, c.height);
    EXPECT_EQ(main.width, c.expectedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(main.height, c.expectedHeight) << c.width << "x" << c.height;
  }
}

TEST_F(StickyLayoutTest, SnappingBackLaysOutAtTheMinimumSize) {
  const auto before = Places();
  Record();
  ResizeTo(667, 533);
  ResizeTo(333, 267);
  EXPECT_EQ(main.width, 583);
  EXPECT_EQ(main.height, 427);
  EXPECT_EQ(main[MainControl::EditGroup].height, 241);
  EXPECT_DOUBLE_EQ(main[MainControl::EditGroup].width, before.at("EditGroup").width);
  EXPECT_EQ(main[MainControl::ExitButton].top, 340);
  EXPECT_DOUBLE_EQ(main[MainControl::ExitButton].left, before.at("ExitButton").left);
  EXPECT_EQ(PixelsOf(main[MainControl::ExitButton]), (Pixels{490, 340, 76, 26}));
}

TEST_F(StickyLayoutTest, MinimisingChangesNothing) {
  Record();
  ResizeTo(667, 533);
  const auto before = Places();
  ResizeTo(133, 27, WindowState::Minimized);
  EXPECT_EQ(main.width, 133) << "no minimum size while minimised";
  EXPECT_EQ(main.height, 27);
  EXPECT_EQ(Places(), before);
}

TEST_F(StickyLayoutTest, MaximisingLaysOutWithoutTheMinimumAndRestoringLaysOutAgain) {
  Record();
  ResizeTo(1288, 768, WindowState::Maximized);
  EXPECT_EQ(main[MainControl::EditGroup].height, 768 - 186);
  EXPECT_EQ(std::lround(main[MainControl::EditGroup].width), 1054);
  EXPECT_EQ(main[MainControl::NextButton].top, 768 - 87);
  EXPECT_EQ(std::lround(main[MainControl::NextButton].left), 1098);

  // A maximised window on a small screen keeps its size.
  ResizeTo(533, 400, WindowState::Maximized);
  EXPECT_EQ(main.width, 533);
  EXPECT_EQ(main.height, 400);
  EXPECT_EQ(main[MainControl::Notes].height, 400 - 211);

  ResizeTo(650, 494, WindowState::Normal);
  EXPECT_EQ(main[MainControl::Notes].height, 283);
  EXPECT_EQ(std::lround(main[MainControl::BackButton].left), 376);
}

TEST_F(StickyLayoutTest, NegativeSizeIsRefusedAndTheControlKeepsWhatItHad) {
  Record();
  ResizeTo(667, 533);
  const Pixels group = PixelsOf(main[MainControl::EditGroup]);
  EXPECT_EQ(group.width, 439);
  EXPECT_EQ(group.height, 533 - 186);
  // Too small for the frames' distances: their sizes would drop below zero.
  ResizeTo(200, 133, WindowState::Maximized);
  EXPECT_EQ(PixelsOf(main[MainControl::EditGroup]), group);
  EXPECT_EQ(main[MainControl::Notes].height, 533 - 211);
  EXPECT_EQ(main[MainControl::Notes].width, 667 - 247);
  // Positions may be anything; the buttons still follow the corner.
  EXPECT_EQ(main[MainControl::ExitButton].top, 133 - 87);
  EXPECT_EQ(std::lround(main[MainControl::ExitButton].left), 111);
  ResizeTo(67, 67, WindowState::Maximized);
  EXPECT_EQ(main[MainControl::ExitButton].top, -20);
  EXPECT_EQ(std::lround(main[MainControl::ExitButton].left), -21);
}

// The two routines work on any window, with the kinds the main window does not use.
class StickyLayoutOtherWindow : public ::testing::Test {
 protected:
  Window w;

  Control& Add(ControlKind kind, const char* name, EdgeAnchor anchor, double left, double top, double width,
               double height, int parent = -1) {
    Control c;
    c.kind = kind;
    c.name = name;
    c.parent = parent;
    c.anchor = anchor;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return w.Add(c);
  }
};

TEST_F(StickyLayoutOtherWindow, BottomAndRightKindsAndFractions) {
  w.width = 1000;
  w.height = 1000;
  Add(ControlKind::CommandButton, "bottomButton", {.bottom = true}, 10, 800.5, 100, 50);
  Add(ControlKind::CommandButton, "rightButton", {.right = true}, 700.5, 10, 100, 50);
  Add(ControlKind::TextBox, "bottomText", {.bottom = true}, 10, 10, 300, 1500);
  Add(ControlKind::ListBox, "rightText", {.right = true}, 10, 10, 1201.5, 300);
  Add(ControlKind::CommandButton, "bottomRightButton", {.bottom = true, .right = true}, 899.5, 899.5, 50, 50);

  RecordStickyLayout(w);
  // Distances are taken as the measures stand, fractions of a pixel included; a
  // negative distance keeps its sign.
  EXPECT_EQ(AnchorText(test::Named(w, "bottomButton")), "B,199.5,0");
  EXPECT_EQ(AnchorText(test::Named(w, "rightButton")), "R,0,299.5");
  EXPECT_EQ(AnchorText(test::Named(w, "bottomText")), "B,-500,0");
  EXPECT_EQ(AnchorText(test::Named(w, "rightText")), "R,0,-201.5");
  EXPECT_EQ(AnchorText(test::Named(w, "bottomRightButton")), "BR,100.5,100.5");

  w.width = 1500;
  w.height = 2000;
  ApplyStickyLayout(w);
  EXPECT_EQ(PlaceOf(test::Named(w, "bottomButton")), (Place{10, 1800.5, 100, 50}));
  EXPECT_EQ(PlaceOf(test::Named(w, "rightButton")), (Place{1200.5, 10, 100, 50}));
  EXPECT_EQ(PlaceOf(test::Named(w, "bottomText")), (Place{10, 10, 300, 2500}));
  EXPECT_EQ(PlaceOf(test::Named(w, "rightText")), (Place{10, 10, 1701.5, 300}));
  EXPECT_EQ(PlaceOf(test::Named(w, "bottomRightButton")), (Place{1399.5, 1899.5, 50, 50}));
}

TEST_F(StickyLayoutOtherWindow, AppliesRecordedDistancesAndPassesMenusOver) {
  w.width = 5000;
  w.height = 5000;
  Control& box = Add(ControlKind::Frame, "box", {}, 0, 0, 1, 1);
  box.anchor = {.bottom = true, .right = true, .recorded = true, .fromBottom = 100, .fromRight = 0};
  Control& menu = Add(ControlKind::Menu, "mnuSomething", {}, 0, 0, 0, 0);
  menu.anchor = {
      .bottom = true, .right = true, .recorded = true, .fromBottom = 10, .fromRight = 10};  // no place to set

  ApplyStickyLayout(w);
  EXPECT_EQ(test::Named(w, "box").height, 4900);
  EXPECT_EQ(test::Named(w, "box").width, 5000);
  EXPECT_EQ(PlaceOf(test::Named(w, "mnuSomething")), (Place{0, 0, 0, 0}));
}

// A window with a scale of its own: what stands directly on it follows the right
// edge at that scale, what stands in a frame pixel for pixel, and downwards
// everything pixel for pixel.
TEST_F(StickyLayoutOtherWindow, OwnScaleSlowsOnlyTheWindowsOwnControlsAcross) {
  w.width = 400;
  w.height = 300;
  w.scaleX = 0.5;
  Control& frame = Add(ControlKind::Frame, "frame", {.bottom = true, .right = true}, 10, 10, 150, 200);
  Add(ControlKind::TextBox, "inFrame", {.bottom = true, .right = true}, 5, 5, 300, 150, frame.index);
  Add(ControlKind::CommandButton, "button", {.bottom = true, .right = true}, 170, 260, 20, 20);

  RecordStickyLayout(w);
  EXPECT_EQ(AnchorText(test::Named(w, "frame")), "BR,100,50");  // 0.5 x 400 - 150
  EXPECT_EQ(AnchorText(test::Named(w, "inFrame")), "BR,150,100");
  EXPECT_EQ(AnchorText(test::Named(w, "button")), "BR,40,30");

  w.width = 600;
  w.height = 500;
  ApplyStickyLayout(w);
  EXPECT_EQ(PlaceOf(test::Named(w, "frame")), (Place{10, 10, 250, 400}));
  EXPECT_EQ(PlaceOf(test::Named(w, "inFrame")), (Place{5, 5, 500, 350}));
  EXPECT_EQ(PlaceOf(test::Named(w, "button")), (Place{270, 460, 20, 20}));
}

}  // namespace
}  // namespace qv
