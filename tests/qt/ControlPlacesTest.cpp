// Where every control of every window lands on the screen, in pixels: at the
// design size, after the pages have placed their frames, and after the user has
// resized the main window to sizes chosen so that a layout which grew its
// controls at the wrong rate, or rounded a distance differently, would move at
// least one of them by a pixel. The tables were taken from the program as it
// placed its windows; the sizes reach the model the way the user's do, through
// the window's own resize.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "events/Events.h"
#include "qt/QtInternal.h"
#include "qt/QtTestSupport.h"
#include "shell/MainRoutines.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// A page for every kind of field group, so that each frame is placed by its page.
const std::string kEveryFrameForm =
    "[Script]\r\n"
    "FormTitle=Places\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=7\r\n"
    "Alias=Facilities\r\n"
    "I1=Welcome.\r\n"
    "I2=Edits.\r\n"
    "F2FIELD=EDITS, Contact\r\n"
    "F2SWITCH=1,2,3,4,5,6\r\n"
    "F2LABELS=One,Two,Three,Four,Five,Six\r\n"
    "I3=Radios.\r\n"
    "F3FIELD=RADIOS, Building\r\n"
    "F3SWITCH=1,2,3,4,5,6\r\n"
    "F3LABELS=One,Two,Three,Four,Five,Six\r\n"
    "I4=Checks.\r\n"
    "F4FIELD=CHECKS, Items\r\n"
    "F4SWITCH=1,2,3,4,5,6\r\n"
    "F4LABELS=One,Two,Three,Four,Five,Six\r\n"
    "I5=Scroll.\r\n"
    "F5FIELD=SCROLL, Notes\r\n"
    "F5SWITCH=1\r\n"
    "F5LABELS=Notes\r\n"
    "I6=Lists.\r\n"
    "F6FIELD=LISTS, Lists\r\n"
    "F6SWITCH=1,2\r\n"
    "F6LABELS=First,Second\r\n"
    "F6LIST1=a,b\r\n"
    "F6LIST2=c,d\r\n"
    "I7=Edit lists.\r\n"
    "F7FIELD=EDITLISTS, Edit lists\r\n"
    "F7SWITCH=1,2\r\n"
    "F7LABELS=First,Second\r\n"
    "F7LIST1=a,b\r\n"
    "F7LIST2=c,d\r\n"
    "[Settings]\r\n";

// Menus and the invisible service controls have no place on the screen.
bool IsPlaced(const Control& c) {
  switch (c.kind) {
    case ControlKind::Menu:
    case ControlKind::CommonDialog:
    case ControlKind::MailMessage:
    case ControlKind::MailSession:
      return false;
    // A kind not named above counts as placed, so a new visible kind needs rows in the tables, and
    // a new invisible one needs a case here, or ExpectPlaces reports its controls as missing from
    // the table.
    default:
      return true;
  }
}

// Places are compared as text, so this must write exactly what the tables hold: point (310, 340)
// and size 76 by 26 become "310,340 76x26". Any change of separator here makes every row differ.
std::string RectText(QPoint at, QSize size) {
  std::ostringstream os;
  os << at.x() << "," << at.y() << " " << size.width() << "x" << size.height();
  return os.str();
}

// "name x,y wxh" per line: the window's own place and size, then each control's
// place in its container.
using Places = std::map<std::string, std::string>;

// Turns one of the tables below into the same map that the fixture builds from the running
// program. A name that stands twice in a table keeps its last place, because each line assigns its
// entry.
Places ParsePlaces(const char* table) {
  Places places;
  // The raw strings begin and end with a line break, and SkipEmptyParts drops the empty pieces
  // this leaves. It drops no line made of spaces, so the closing parenthesis of a table has to
  // stay in the first column; indented, it would add an entry with an empty name.
  for (const QString& line : QString::fromUtf8(table).split('\n', Qt::SkipEmptyParts)) {
    const QString trimmed = line.trimmed();
    // Splits at the first blank only: "MainWindow.BackButton 310,340 76x26" gives the name
    // "MainWindow.BackButton" and the place "310,340 76x26", whose own blank is kept. Names
    // therefore must not contain blanks.
    const qsizetype blank = trimmed.indexOf(' ');
    places[trimmed.left(blank).toStdString()] = trimmed.mid(blank + 1).toStdString();
  }
  return places;
}

// Writes the map in the form ParsePlaces reads, so that the printed lines can serve as a table
// after an intended change of layout. The map sorts by name, which is also the order of the
// tables, and the indentation is trimmed away again on reading.
std::string PlacesText(const Places& places) {
  std::string text;
  for (const auto& [name, place] : places) text += "      " + name + " " + place + "\n";
  return text;
}

// Compares in both directions: first each row of the table against the program, then the program's
// names against the table. The checks are non-fatal, so one run lists every control that moved,
// vanished or appeared, not just the first.
void ExpectPlaces(const Places& actual, const char* table) {
  const Places expected = ParsePlaces(table);
  for (const auto& [name, place] : expected) {
    auto it = actual.find(name);
    if (it == actual.end()) {
      // Looked up with find because operator[] cannot be used on the const map, and so that a
      // vanished control is reported by name and not as a difference from an empty place.
      ADD_FAILURE() << name << " is no longer placed";
    } else {
      EXPECT_EQ(it->second, place) << name;
    }
  }
  // Without this second pass a newly added control would go unnoticed, as the loop above visits
  // only names the table already has.
  for (const auto& [name, place] : actual)
    if (!expected.contains(name)) ADD_FAILURE() << name << " " << place << " is placed but not in the table";
  // HasFailure covers the whole current test, so the printout also comes when an earlier step
  // failed, for instance in WalkThePages; the places shown may then belong to a page the walk did
  // not get past.
  if (::testing::Test::HasFailure()) std::cout << "Places now:\n" << PlacesText(actual);
}

// Collects places from two sources: the controls from the program's model, each window's own line
// from its Qt widget. A resize of the widget that does not reach the model therefore shows up as
// controls that stayed where they were.
class ControlPlaces : public RunningForm {
 protected:
  void SetUp() override {
    StartOn(kEveryFrameForm, kBundledPagePicture, kBundledTitlePicture);
    // A fatal failure in SetUp keeps the test body from running, so a start-up that brings up no
    // window is reported here and not as a long list of wrong places.
    ASSERT_TRUE(ui.MainWindowWidget()->isVisible());
  }

  // Takes the controls whether or not they are visible, since frames of other pages must keep
  // their places too. FilesGroup is such a case: no page of the form uses it, and it still has a
  // row in each table of the main window.
  Places ControlsOf(const Window& model) {
    Places places;
    for (const Control& c : model.controls) {
      if (!IsPlaced(c)) continue;
      const QRect r = qt::ControlRect(c);
      // The window's name is part of the key because control names repeat between windows:
      // PrefsWindow and ProgressWindow both have a CancelButton, and the dialogs' test puts them
      // in one map.
      places[model.name + "." + c.name] = RectText(r.topLeft(), r.size());
    }
    return places;
  }

  Places MainWindowPlaces() {
    QMainWindow* main = ui.MainWindowWidget();
    Places places = ControlsOf(program.mainWindow);
    // The window's own line has the bare name as its key, without a dot, so it cannot meet the key
    // of a control.
    places[program.mainWindow.name] = RectText(main->pos(), main->size());
    return places;
  }

  // Steps through every page of the form, so that each frame has been placed.
  void WalkThePages() {
    // Each turn leaves the page before `page`: six presses of Next lead from page 1 to page 7. The
    // function returns void because the ASSERT macros need that; they leave this function, not the
    // test that called it.
    for (int page = 2; page <= 7; ++page) {
      // An option page asks for a choice before it lets the user on.
      if (program.mainWindow[MainControl::OptionGroup].visible) {
        // Reached in the turn for page 4, while page 3 with its RADIOS field is still showing. The
        // cast gives null if the control has no button behind it, which the next line catches
        // before the click.
        auto* first = qobject_cast<QAbstractButton*>(ui.ControlWidget(MainControl::Option1));
        ASSERT_NE(first, nullptr);
        first->click();
        Pump();
      }
      auto* next = qobject_cast<QAbstractButton*>(ui.ControlWidget(MainControl::NextButton));
      // Qt ignores click() on a disabled button, so a Next that is not enabled would otherwise
      // show up later as a page number that did not change.
      ASSERT_TRUE(next && next->isEnabled());
      next->click();
      Pump();
      // A page that refuses to be left may say why in a message. This is checked before the page
      // number so that the failure carries the message's text.
      ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
      ASSERT_EQ(program.currentPage, page);
    }
  }

  void ResizeMainWindow(QSize size) {
    ui.MainWindowWidget()->resize(size);
    // Lets the pending events run, so that the model has taken the new size before a test reads
    // its controls.
    Pump();
  }
};

// Before the first page: the frames wait right of the window, where they were designed.
constexpr const char* kMainAtStart = R"(
    MainWindow 109,187 583x427
    MainWindow.AddFileButton 10,205 76x26
    MainWindow.BackButton 310,340 76x26
    MainWindow.Check1 15,30 206x21
    MainWindow.Check2 15,60 206x21
    MainWindow.Check3 15,90 206x21
    MainWindow.Check4 15,120 206x21
    MainWindow.Check5 15,150 206x21
    MainWindow.Check6 15,180 206x21
    MainWindow.CheckGroup 705,210 356x241
    MainWindow.Edit1 10,40 156x21
    MainWindow.Edit1Label 10,25 156x16
    MainWindow.Edit2 10,110 156x21
    MainWindow.Edit2Label 10,95 156x16
    MainWindow.Edit3 10,180 156x21
    MainWindow.Edit3Label 10,165 156x16
    MainWindow.Edit4 185,40 156x21
    MainWindow.Edit4Label 185,25 156x16
    MainWindow.Edit5 185,110 156x21
    MainWindow.Edit5Label 185,95 156x16
    MainWindow.Edit6 185,180 156x21
    MainWindow.Edit6Label 185,165 156x16
    MainWindow.EditGroup 705,160 356x241
    MainWindow.EditList1 15,50 251x21
    MainWindow.EditList1Label 15,30 251x16
    MainWindow.EditList2 15,135 251x21
    MainWindow.EditList2Label 15,115 251x16
    MainWindow.EditListGroup 705,250 356x241
    MainWindow.ExitButton 490,340 76x26
    MainWindow.FileList 10,20 336x135
    MainWindow.FilesGroup 705,150 356x241
    MainWindow.Instruction 210,10 356x56
    MainWindow.List1 15,45 246x21
    MainWindow.List1Label 15,25 241x16
    MainWindow.List2 15,130 246x21
    MainWindow.List2Label 15,110 246x16
    MainWindow.ListGroup 705,230 356x241
    MainWindow.NextButton 400,340 76x26
    MainWindow.Notes 10,15 336x216
    MainWindow.NotesGroup 705,175 356x241
    MainWindow.Option1 15,25 206x21
    MainWindow.Option2 15,55 206x21
    MainWindow.Option3 15,85 206x21
    MainWindow.Option4 15,115 206x21
    MainWindow.Option5 15,145 206x21
    MainWindow.Option6 15,175 206x21
    MainWindow.OptionGroup 705,190 356x241
    MainWindow.PagePicture 15,10 181x325
    MainWindow.RemoveFileButton 96,205 76x26
    MainWindow.ReviewText 210,75 356x241
    MainWindow.StatusBar 0,360 575x21
)";

// Neither walks the pages nor resizes. Compared with kMainAtDesignSize, just the six frames used
// by pages 2 to 7 differ: here they stand at 705 and beyond, outside a window 583 wide, and after
// the walk at 210,75.
TEST_F(ControlPlaces, MainWindowAtStart) { ExpectPlaces(MainWindowPlaces(), kMainAtStart); }

// Every frame in the place its page gives it, the window at its design size.
constexpr const char* kMainAtDesignSize = R"(
    MainWindow 109,187 583x427
    MainWindow.AddFileButton 10,205 76x26
    MainWindow.BackButton 310,340 76x26
    MainWindow.Check1 15,30 206x21
    MainWindow.Check2 15,60 206x21
    MainWindow.Check3 15,90 206x21
    MainWindow.Check4 15,120 206x21
    MainWindow.Check5 15,150 206x21
    MainWindow.Check6 15,180 206x21
    MainWindow.CheckGroup 210,75 356x241
    MainWindow.Edit1 10,40 156x21
    MainWindow.Edit1Label 10,25 156x16
    MainWindow.Edit2 10,110 156x21
    MainWindow.Edit2Label 10,95 156x16
    MainWindow.Edit3 10,180 156x21
    MainWindow.Edit3Label 10,165 156x16
    MainWindow.Edit4 185,40 156x21
    MainWindow.Edit4Label 185,25 156x16
    MainWindow.Edit5 185,110 156x21
    MainWindow.Edit5Label 185,95 156x16
    MainWindow.Edit6 185,180 156x21
    MainWindow.Edit6Label 185,165 156x16
    MainWindow.EditGroup 210,75 356x241
    MainWindow.EditList1 15,50 251x21
    MainWindow.EditList1Label 15,30 251x16
    MainWindow.EditList2 15,135 251x21
    MainWindow.EditList2Label 15,115 251x16
    MainWindow.EditListGroup 210,75 356x241
    MainWindow.ExitButton 490,340 76x26
    MainWindow.FileList 10,20 336x135
    MainWindow.FilesGroup 705,150 356x241
    MainWindow.Instruction 210,10 356x56
    MainWindow.List1 15,45 246x21
    MainWindow.List1Label 15,25 241x16
    MainWindow.List2 15,130 246x21
    MainWindow.List2Label 15,110 246x16
    MainWindow.ListGroup 210,75 356x241
    MainWindow.NextButton 400,340 76x26
    MainWindow.Notes 10,15 336x216
    MainWindow.NotesGroup 210,75 356x241
    MainWindow.Option1 15,25 206x21
    MainWindow.Option2 15,55 206x21
    MainWindow.Option3 15,85 206x21
    MainWindow.Option4 15,115 206x21
    MainWindow.Option5 15,145 206x21
    MainWindow.Option6 15,175 206x21
    MainWindow.OptionGroup 210,75 356x241
    MainWindow.PagePicture 15,10 181x325
    MainWindow.RemoveFileButton 96,205 76x26
    MainWindow.ReviewText 210,75 356x241
    MainWindow.StatusBar 0,360 575x21
)";

// 47 x 4 pixels larger: each button's left edge falls near half a pixel.
constexpr const char* kMainGrownALittle = R"(
    MainWindow 109,187 630x431
    MainWindow.AddFileButton 10,209 76x26
    MainWindow.BackButton 356,344 76x26
    MainWindow.Check1 15,30 206x21
    MainWindow.Check2 15,60 206x21
    MainWindow.Check3 15,90 206x21
    MainWindow.Check4 15,120 206x21
    MainWindow.Check5 15,150 206x21
    MainWindow.Check6 15,180 206x21
    MainWindow.CheckGroup 210,75 403x245
    MainWindow.Edit1 10,40 156x21
    MainWindow.Edit1Label 10,25 156x16
    MainWindow.Edit2 10,110 156x21
    MainWindow.Edit2Label 10,95 156x16
    MainWindow.Edit3 10,180 156x21
    MainWindow.Edit3Label 10,165 156x16
    MainWindow.Edit4 185,40 156x21
    MainWindow.Edit4Label 185,25 156x16
    MainWindow.Edit5 185,110 156x21
    MainWindow.Edit5Label 185,95 156x16
    MainWindow.Edit6 185,180 156x21
    MainWindow.Edit6Label 185,165 156x16
    MainWindow.EditGroup 210,75 403x245
    MainWindow.EditList1 15,50 251x21
    MainWindow.EditList1Label 15,30 251x16
    MainWindow.EditList2 15,135 251x21
    MainWindow.EditList2Label 15,115 251x16
    MainWindow.EditListGroup 210,75 403x245
    MainWindow.ExitButton 536,344 76x26
    MainWindow.FileList 10,20 383x139
    MainWindow.FilesGroup 705,150 403x245
    MainWindow.Instruction 210,10 403x56
    MainWindow.List1 15,45 246x21
    MainWindow.List1Label 15,25 241x16
    MainWindow.List2 15,130 246x21
    MainWindow.List2Label 15,110 246x16
    MainWindow.ListGroup 210,75 403x245
    MainWindow.NextButton 446,344 76x26
    MainWindow.Notes 10,15 383x220
    MainWindow.NotesGroup 210,75 403x245
    MainWindow.Option1 15,25 206x21
    MainWindow.Option2 15,55 206x21
    MainWindow.Option3 15,85 206x21
    MainWindow.Option4 15,115 206x21
    MainWindow.Option5 15,145 206x21
    MainWindow.Option6 15,175 206x21
    MainWindow.OptionGroup 210,75 403x245
    MainWindow.PagePicture 15,10 181x325
    MainWindow.RemoveFileButton 96,209 76x26
    MainWindow.ReviewText 210,75 403x245
    MainWindow.StatusBar 0,360 575x21
)";

// 243 x 190 pixels larger: the frames' and the instruction's widths fall near half a pixel.
constexpr const char* kMainGrownMore = R"(
    MainWindow 109,187 826x617
    MainWindow.AddFileButton 10,395 76x26
    MainWindow.BackButton 550,530 76x26
    MainWindow.Check1 15,30 206x21
    MainWindow.Check2 15,60 206x21
    MainWindow.Check3 15,90 206x21
    MainWindow.Check4 15,120 206x21
    MainWindow.Check5 15,150 206x21
    MainWindow.Check6 15,180 206x21
    MainWindow.CheckGroup 210,75 597x431
    MainWindow.Edit1 10,40 156x21
    MainWindow.Edit1Label 10,25 156x16
    MainWindow.Edit2 10,110 156x21
    MainWindow.Edit2Label 10,95 156x16
    MainWindow.Edit3 10,180 156x21
    MainWindow.Edit3Label 10,165 156x16
    MainWindow.Edit4 185,40 156x21
    MainWindow.Edit4Label 185,25 156x16
    MainWindow.Edit5 185,110 156x21
    MainWindow.Edit5Label 185,95 156x16
    MainWindow.Edit6 185,180 156x21
    MainWindow.Edit6Label 185,165 156x16
    MainWindow.EditGroup 210,75 597x431
    MainWindow.EditList1 15,50 251x21
    MainWindow.EditList1Label 15,30 251x16
    MainWindow.EditList2 15,135 251x21
    MainWindow.EditList2Label 15,115 251x16
    MainWindow.EditListGroup 210,75 597x431
    MainWindow.ExitButton 730,530 76x26
    MainWindow.FileList 10,20 579x325
    MainWindow.FilesGroup 705,150 597x431
    MainWindow.Instruction 210,10 597x56
    MainWindow.List1 15,45 246x21
    MainWindow.List1Label 15,25 241x16
    MainWindow.List2 15,130 246x21
    MainWindow.List2Label 15,110 246x16
    MainWindow.ListGroup 210,75 597x431
    MainWindow.NextButton 640,530 76x26
    MainWindow.Notes 10,15 579x406
    MainWindow.NotesGroup 210,75 597x431
    MainWindow.Option1 15,25 206x21
    MainWindow.Option2 15,55 206x21
    MainWindow.Option3 15,85 206x21
    MainWindow.Option4 15,115 206x21
    MainWindow.Option5 15,145 206x21
    MainWindow.Option6 15,175 206x21
    MainWindow.OptionGroup 210,75 597x431
    MainWindow.PagePicture 15,10 181x325
    MainWindow.RemoveFileButton 96,395 76x26
    MainWindow.ReviewText 210,75 597x431
    MainWindow.StatusBar 0,360 575x21
)";

// Much larger, both sides odd.
constexpr const char* kMainMuchLarger = R"(
    MainWindow 109,187 1213x901
    MainWindow.AddFileButton 10,679 76x26
    MainWindow.BackButton 933,814 76x26
    MainWindow.Check1 15,30 206x21
    MainWindow.Check2 15,60 206x21
    MainWindow.Check3 15,90 206x21
    MainWindow.Check4 15,120 206x21
    MainWindow.Check5 15,150 206x21
    MainWindow.Check6 15,180 206x21
    MainWindow.CheckGroup 210,75 980x715
    MainWindow.Edit1 10,40 156x21
    MainWindow.Edit1Label 10,25 156x16
    MainWindow.Edit2 10,110 156x21
    MainWindow.Edit2Label 10,95 156x16
    MainWindow.Edit3 10,180 156x21
    MainWindow.Edit3Label 10,165 156x16
    MainWindow.Edit4 185,40 156x21
    MainWindow.Edit4Label 185,25 156x16
    MainWindow.Edit5 185,110 156x21
    MainWindow.Edit5Label 185,95 156x16
    MainWindow.Edit6 185,180 156x21
    MainWindow.Edit6Label 185,165 156x16
    MainWindow.EditGroup 210,75 980x715
    MainWindow.EditList1 15,50 251x21
    MainWindow.EditList1Label 15,30 251x16
    MainWindow.EditList2 15,135 251x21
    MainWindow.EditList2Label 15,115 251x16
    MainWindow.EditListGroup 210,75 980x715
    MainWindow.ExitButton 1113,814 76x26
    MainWindow.FileList 10,20 966x609
    MainWindow.FilesGroup 705,150 980x715
    MainWindow.Instruction 210,10 980x56
    MainWindow.List1 15,45 246x21
    MainWindow.List1Label 15,25 241x16
    MainWindow.List2 15,130 246x21
    MainWindow.List2Label 15,110 246x16
    MainWindow.ListGroup 210,75 980x715
    MainWindow.NextButton 1023,814 76x26
    MainWindow.Notes 10,15 966x690
    MainWindow.NotesGroup 210,75 980x715
    MainWindow.Option1 15,25 206x21
    MainWindow.Option2 15,55 206x21
    MainWindow.Option3 15,85 206x21
    MainWindow.Option4 15,115 206x21
    MainWindow.Option5 15,145 206x21
    MainWindow.Option6 15,175 206x21
    MainWindow.OptionGroup 210,75 980x715
    MainWindow.PagePicture 15,10 181x325
    MainWindow.RemoveFileButton 96,679 76x26
    MainWindow.ReviewText 210,75 980x715
    MainWindow.StatusBar 0,360 575x21
)";

// One row of the resize test. The size is repeated in the "MainWindow" line of the row's table,
// and the two have to be changed together.
struct SizeRow {
  const char* name;
  QSize size;  // what the user drags the window to
  const char* places;
  // Without this, googletest would print the row as raw bytes; with it, a failure names the row,
  // such as GrownMore. It is a friend so that googletest finds it by argument-dependent lookup.
  friend void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.name; }
};

// Joins the fixture with the parameter interface, since ControlPlaces already derives from a test
// fixture and the plain TEST_F tests use it without parameters.
class MainWindowResized : public ControlPlaces, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(MainWindowResized, EveryControlLandsOnItsPixel) {
  // The walk comes before any resize, because the tables expect the six frames at 210,75, where
  // their pages put them, and not at their starting places.
  WalkThePages();
  // Larger first, so that each row also shows the way back to its size.
  ResizeMainWindow({1400, 1000});
  // For the DesignSize row the window already has this size at the start; coming from 1400 by 1000
  // makes it a real change, which Qt reports as a resize. The larger size exceeds that of every
  // row, so each row is reached by shrinking.
  ResizeMainWindow(GetParam().size);
  ExpectPlaces(MainWindowPlaces(), GetParam().places);
}

// The rows tell the growth rates apart. In GrownMore the window gains 243 by 190: the frames widen
// by 241 (356 to 597), Notes and FileList by 243 (336 to 579), and Back, Next and Exit move right
// by 240 (310 to 550 for Back), while all of these follow the full 190 in height or downwards. One
// shared rate or another rounding would miss at least one of them.
INSTANTIATE_TEST_SUITE_P(Sizes, MainWindowResized,
                         ::testing::Values(SizeRow{"DesignSize", {583, 427}, kMainAtDesignSize},
                                           SizeRow{"GrownALittle", {630, 431}, kMainGrownALittle},
                                           SizeRow{"GrownMore", {826, 617}, kMainGrownMore},
                                           SizeRow{"MuchLargerAndOdd", {1213, 901}, kMainMuchLarger}),
                         ByName{});

// A window smaller than its design keeps its size on the screen (its page scrolls);
// the model lays it out as at the design size.
TEST_F(ControlPlaces, BelowTheDesignSizeTheModelKeepsItsSmallestLayout) {
  // The pages are walked first here as well, since the expected layout is kMainAtDesignSize with
  // its frames in place.
  WalkThePages();
  ResizeMainWindow({1400, 1000});
  ResizeMainWindow({300, 200});
  // The size is read back instead of assuming 300 by 200, as the window may hold to a minimum of
  // its own. The two checks below then make sure that it really went under the design size in both
  // directions, without which the test would prove nothing.
  const QSize shown = ui.MainWindowWidget()->size();
  EXPECT_LT(shown.width(), 583);
  EXPECT_LT(shown.height(), 427);
  std::string table = kMainAtDesignSize;
  // Has to match the first line of kMainAtDesignSize to the letter. If that line changes and this
  // one does not, find returns npos and replace throws std::out_of_range.
  const std::string design = "MainWindow 109,187 583x427";
  // Swaps just the window's own line; with a window of 300 by 200 it would read "MainWindow
  // 109,187 300x200". As the new text comes from the widget itself, that line agrees by
  // construction, and what is tested is that the controls keep the places of the design size.
  table.replace(table.find(design), design.size(),
                "MainWindow " + RectText(ui.MainWindowWidget()->pos(), shown));
  ExpectPlaces(MainWindowPlaces(), table.c_str());
}

// The other windows, each centred on the screen as its showing does.
constexpr const char* kDialogs = R"(
    AboutWindow 206,295 382x183
    AboutWindow.Comment 8,104 281x57
    AboutWindow.Divider 8,96 280x2
    AboutWindow.FileDescription 8,45 193x49
    AboutWindow.Icon 240,16 41x41
    AboutWindow.InfoPanel 8,8 297x169
    AboutWindow.LegalCopyright 7,27 232x17
    AboutWindow.OkButton 312,8 65x25
    AboutWindow.ProductName 8,0 193x25
    AboutWindow.Version 232,56 49x17
    PrefsWindow 158,242 478x290
    PrefsWindow.AddButton 30,70 106x26
    PrefsWindow.AutoFillFrame 5,30 386x186
    PrefsWindow.AutoFillList 10,105 366x69
    PrefsWindow.CancelButton 400,62 71x26
    PrefsWindow.ConnectionAnswer 10,194 366x60
    PrefsWindow.FieldNameBox 10,35 176x20
    PrefsWindow.FieldNameLabel 15,20 86x16
    PrefsWindow.FieldValueBox 195,35 181x20
    PrefsWindow.FieldValueLabel 200,20 146x16
    PrefsWindow.FontFrame 5,220 386x51
    PrefsWindow.FontSizeList 15,20 191x21
    PrefsWindow.MailAdminNote 140,164 236x42
    PrefsWindow.MailFromBox 93,132 283x20
    PrefsWindow.MailFromLabel 10,135 80x16
    PrefsWindow.MailPage 5,30 386x255
    PrefsWindow.MailPortBox 310,48 66x20
    PrefsWindow.MailPortLabel 265,51 43x16
    PrefsWindow.MailSecurityLabel 10,79 80x16
    PrefsWindow.MailSecurityList 93,76 120x21
    PrefsWindow.MailServerBox 93,48 165x20
    PrefsWindow.MailServerLabel 10,51 80x16
    PrefsWindow.MailTimeoutBox 310,76 66x20
    PrefsWindow.MailTimeoutLabel 225,79 83x16
    PrefsWindow.MailTransportLabel 10,23 80x16
    PrefsWindow.MailTransportList 93,20 120x21
    PrefsWindow.MailUserBox 93,104 173x20
    PrefsWindow.MailUserLabel 10,107 80x16
    PrefsWindow.OkButton 400,30 71x26
    PrefsWindow.RemoveButton 140,70 106x26
    PrefsWindow.ReplaceButton 250,70 106x26
    PrefsWindow.TestConnectionButton 10,164 120x26
    ProgressWindow 289,351 223x94
    ProgressWindow.CancelButton 75,63 73x25
    ProgressWindow.ProgressBar 6,33 211x24
    ProgressWindow.StatusText 7,11 210x17
    SplashWindow 225,317 351x166
    SplashWindow.TitlePicture 5,5 341x156
)";

// Calls CenterForm directly rather than going through each dialog's showing. Windows of different
// widths come out with the same middle: AboutWindow at 206 + 382/2 and PrefsWindow at 158 + 478/2
// both give 397.
TEST_F(ControlPlaces, DialogsCentredOnTheScreen) {
  Places places;
  // The main window is left out because it has tables of its own. A further dialog needs its id
  // here and its rows in kDialogs.
  for (WindowId id : {WindowId::Splash, WindowId::Progress, WindowId::Prefs, WindowId::About}) {
    Window& model = program.WindowOf(id);
    CenterForm(program, model);
    QWidget* top = ui.WindowWidget(id);
    ASSERT_NE(top, nullptr);
    // Stands between CenterForm, which works on the model, and the reading of the widget's
    // position below, so that the widget has caught up with the model by then.
    ui.Sync();
    // merge keeps an entry that is already there and drops nothing silently here, because the
    // window's name in each key keeps the four windows apart.
    places.merge(ControlsOf(model));
    places[model.name] = RectText(top->pos(), top->size());
  }
  // Compared once after the loop: kDialogs holds all four windows, so a comparison inside it would
  // report those still to come as no longer placed.
  ExpectPlaces(places, kDialogs);
}

}  // namespace
}  // namespace qv::test
