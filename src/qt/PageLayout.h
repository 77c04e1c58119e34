#pragma once
// How the main window stands on the screen. Its page (the picture, the instruction
// and the field groups) lies in a scroll area, so that a window smaller than the
// page, on a small screen or at a large font, still reaches every part of it; the
// wizard's buttons stand in a row beneath the area and stay in view. Inside each
// field group a grid holds the group's controls, its rows and columns taken from
// the order of their designed places, so that a field keeps its neighbours and grows
// with the window: every column widens, and a multi-line field or a list takes the
// height. Beneath each row of fields the grid keeps room for their notes.
//
// The models keep the designed places; on the main window the layouts place the
// widgets instead, at whatever size the fonts ask for.
#include <QLabel>
#include <QScrollArea>
#include <QSize>
#include <functional>

#include "qt/BoundWindows.h"

namespace qv::qt {

// The instruction's place: it wraps the text to its width and shows it whole, up to
// a few lines; a longer one scrolls, whole lines at a time, so no line is cut.
class InstructionArea : public QScrollArea {
 public:
  static constexpr int kMostLines = 4;
  explicit InstructionArea(QWidget* parent);

  // After the text or the font changed: the lines it needs, and the scroll step.
  void FollowText();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  int LineHeight() const;
  QLabel* Text() const;
};

// The page's picture: as large as designed where the page has the room, and smaller,
// the whole picture still, where it has not. It asks for no more than its smallest,
// so that it never makes the page scroll; its column gives it the room there is.
class PagePicture : public QLabel {
 public:
  using QLabel::QLabel;
  QSize designed;
  QSize sizeHint() const override { return designed.isValid() ? minimumSize() : QLabel::sizeHint(); }
};

// Makes the client area's scroll area and the button row; the page inside the area
// is the parent of the controls that stand on the page. `placed` runs whenever a
// field within a group has been moved or resized by its grid.
void BuildMainPage(BoundWindow& bw, std::function<void()> placed);
// The widget a main-window control is made in: its group's, the page, or the
// client area for the buttons.
QWidget* MainParentOf(const BoundWindow& bw, const Control& c);
// Puts a main-window control's widget into its place in the layouts.
void LayOutMainControl(BoundWindow& bw, const Window& model, const Control& c, QWidget* placed);
// Shows the room for notes beneath a row of fields only while a field of the row is
// shown, so that a group whose page uses a few of its fields keeps them together.
void SyncNoteRooms(BoundWindow& bw, const Window& model);

// How much larger the window has to be to show the page without scrolling, within
// what the screen leaves it; nothing when it shows the page whole.
QSize GrowthToShowPage(const BoundWindow& bw);
// The largest part of `size` a window can take on the screen it is on, its frame
// (as the window manager draws it, or as one is likely to) included.
QSize FittedToScreen(const QWidget* top, QSize size);
// Moves a shown window whose frame runs off the screen back onto it, as far as it fits.
void KeepFrameOnScreen(QWidget* top);
// A place for a window that keeps its title bar on the screen.
QPoint KeptOnScreen(const QWidget* top, QPoint at);

}  // namespace qv::qt
