#include "qt/PageLayout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "qt/FieldNotes.h"
#include "qt/QtInternal.h"

namespace qv::qt {
namespace {

// Controls whose designed tops (or lefts) lie this close stand in one row (column).
constexpr double kSameBand = 4;
// Where no window manager has framed the window yet, the frame it is likely to get.
constexpr int kLikelyFrameWidth = 8, kLikelyFrameHeight = 32;

const char* const kRowControls = "qvRowControls";
const char* const kDesignLeft = "qvDesignLeft";

// The page's scroll area. Its size hint is the page's whole, not the capped one of
// a scroll area, and the keyboard's field is scrolled into view wherever it goes.
class PageArea : public QScrollArea {
 public:
  explicit PageArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (now && widget() && widget()->isAncestorOf(now)) ensureWidgetVisible(now, 8, 8);
    });
  }
  QSize sizeHint() const override {
    const int frame = 2 * frameWidth();
    return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
  }
};

// The room beneath a row of fields for their notes: as high as the notes' lines at
// the font the group shows.
class NoteRoomSpacer : public QWidget {
 public:
  explicit NoteRoomSpacer(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override { return {0, NoteLinesHeight(font())}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(e);
  }
};

// Tells whenever a field has been moved or resized: its note follows it.
class PlaceWatcher : public QObject {
 public:
  PlaceWatcher(QObject* parent, std::function<void()> placed) : QObject(parent), placed_(std::move(placed)) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (placed_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) placed_();
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> placed_;
};

// The page's picture gives up height when the page has less room than its design,
// rather than being cut off: it shows the whole picture smaller, as wide as that
// leaves it.
class PictureFitter : public QObject {
 public:
  PictureFitter(QObject* parent, QSize designed) : QObject(parent), designed_(designed) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* l = qobject_cast<QLabel*>(watched);
    if (!l || e->type() != QEvent::Resize) return QObject::eventFilter(watched, e);
    const QPixmap source = l->property("qvPictureSource").value<QPixmap>();
    if (source.isNull()) return QObject::eventFilter(watched, e);
    // A picture that fits keeps the designed panel around it; a larger one is shown
    // whole at the height the page leaves, and the panel as wide as it then is.
    const QSize room(designed_.width(), l->height());
    const bool fitsWhole = source.width() <= room.width() && source.height() <= room.height();
    const QSize shown = fitsWhole ? source.size() : source.size().scaled(room, Qt::KeepAspectRatio);
    const int width = fitsWhole || shown.width() <= 0 ? designed_.width() : shown.width();
    if (l->maximumWidth() != width) {
      l->setMinimumWidth(width);
      l->setMaximumWidth(width);
    }
    if (!shown.isEmpty() && l->pixmap().size() != shown)
      l->setPixmap(fitsWhole ? source : source.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return QObject::eventFilter(watched, e);
  }

 private:
  QSize designed_;
};

bool TakesNotes(const Control& c) {
  return c.kind == ControlKind::TextBox || c.kind == ControlKind::ComboBox || c.kind == ControlKind::ListBox;
}
bool TakesHeight(const Control& c) {
  return (c.kind == ControlKind::TextBox && c.multiLine) || c.kind == ControlKind::ListBox;
}

// The first value of each band of values that lie within kSameBand of each other.
std::vector<double> Bands(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::vector<double> bands;
  for (double v : values)
    if (bands.empty() || v - bands.back() > kSameBand) bands.push_back(v);
  return bands;
}
int BandOf(const std::vector<double>& bands, double v) {
  int band = 0;
  for (size_t i = 0; i < bands.size(); ++i)
    if (v >= bands[i] - kSameBand) band = static_cast<int>(i);
  return band;
}

std::vector<const Control*> ChildrenOf(const Window& model, const Control& group) {
  std::vector<const Control*> children;
  for (const Control& c : model.controls)
    if (c.parent == group.index && c.kind != ControlKind::Menu) children.push_back(&c);
  return children;
}

struct GroupBands {
  std::vector<double> rows, columns;
};
GroupBands BandsOf(const std::vector<const Control*>& children) {
  std::vector<double> tops, lefts;
  for (const Control* c : children) {
    tops.push_back(c->top);
    lefts.push_back(c->left);
  }
  return {Bands(tops), Bands(lefts)};
}

// A field group's grid: rows and columns in the order of its controls' designed
// places, a control's row at twice its band and the room for the notes of its
// row's fields beneath it.
void BuildGroupGrid(const Window& model, const Control& group, QWidget* box) {
  const std::vector<const Control*> children = ChildrenOf(model, group);
  const GroupBands bands = BandsOf(children);
  const int rows = static_cast<int>(bands.rows.size()), columns = std::max<int>(1, bands.columns.size());
  auto* grid = new QGridLayout(box);
  grid->setVerticalSpacing(4);
  bool anyNotes = false, anyHeight = false;
  for (int r = 0; r < rows; ++r) {
    QVariantList noted;
    for (const Control* c : children) {
      if (BandOf(bands.rows, c->top) != r) continue;
      if (TakesNotes(*c)) noted.push_back(c->index);
      if (TakesHeight(*c)) {
        grid->setRowStretch(2 * r, 1);
        anyHeight = true;
      }
    }
    if (noted.isEmpty()) continue;
    anyNotes = true;
    auto* room = new NoteRoomSpacer(box);
    room->setProperty(kRowControls, noted);
    grid->addWidget(room, 2 * r + 1, 0, 1, columns);
  }
  // A group of options notes its problem beneath the lowest of them.
  if (!anyNotes) grid->addWidget(new NoteRoomSpacer(box), 2 * rows, 0, 1, columns);
  if (!anyHeight) grid->setRowStretch(2 * rows + 1, 1);
  for (int col = 0; col < columns; ++col) grid->setColumnStretch(col, 1);
}

void PlaceInGroup(BoundWindow& bw, const Window& model, const Control& c, QWidget* placed) {
  QWidget* box = bw.widgets[c.parent];
  auto* grid = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
  if (!grid) return;
  const GroupBands bands = BandsOf(ChildrenOf(model, model.controls[c.parent]));
  // A control designed across the lefts of the controls beside or beneath it (the
  // attachment list above its two buttons) spans their columns too.
  const int column = BandOf(bands.columns, c.left);
  int span = 1;
  while (column + span < static_cast<int>(bands.columns.size()) &&
         bands.columns[column + span] < c.left + c.width - kSameBand)
    ++span;
  grid->addWidget(placed, 2 * BandOf(bands.rows, c.top), column, 1, span);
  if (auto* watcher = bw.page ? bw.page->property("qvPlaceWatcher").value<QObject*>() : nullptr)
    placed->installEventFilter(watcher);
}

template <class T>
T* LayoutNamed(QWidget* w, const char* name) {
  return w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
}

}  // namespace

InstructionArea::InstructionArea(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // While the instruction is too long to show whole, its place is a Tab stop whose
  // arrow keys scroll it.
  QObject::connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
                   [this](int min, int max) { setFocusPolicy(max > min ? Qt::StrongFocus : Qt::NoFocus); });
}

QLabel* InstructionArea::Text() const { return qobject_cast<QLabel*>(widget()); }

int InstructionArea::LineHeight() const {
  return std::max(1, (Text() ? Text()->fontMetrics() : fontMetrics()).lineSpacing());
}

void InstructionArea::FollowText() {
  verticalScrollBar()->setSingleStep(LineHeight());
  updateGeometry();
}

int InstructionArea::heightForWidth(int width) const {
  const int line = LineHeight();
  const QLabel* text = Text();
  const int needed = text ? text->heightForWidth(std::max(1, width - 2 * frameWidth())) : line;
  // Whole lines: as many as the text needs, up to the most the place shows.
  const int lines = std::clamp((needed + line - 1) / line, 1, kMostLines);
  return lines * line + 2 * frameWidth();
}

QSize InstructionArea::sizeHint() const {
  // As wide as some forty characters; the page's column gives it its real width.
  const int width = 40 * (Text() ? Text()->fontMetrics() : fontMetrics()).averageCharWidth();
  return {width, heightForWidth(width)};
}

QSize InstructionArea::minimumSizeHint() const { return {4 * LineHeight(), LineHeight() + 2 * frameWidth()}; }

void BuildMainPage(BoundWindow& bw, std::function<void()> placed) {
  auto* client = new QVBoxLayout(bw.client);
  client->setContentsMargins(0, 0, 0, 0);
  client->setSpacing(0);
  auto* area = new PageArea(bw.client);
  area->setObjectName(QStringLiteral("PageArea"));
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("Page"));
  // The designed margins: the picture 15 pixels from the left, the page 10 from the
  // top, the instruction and the groups 9 from the right.
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(15, 10, 9, 0);
  row->setSpacing(14);
  auto* picture = new QVBoxLayout;
  picture->setObjectName(QStringLiteral("PictureColumn"));
  // The picture, stretched first, takes the height up to its design; this the rest, so
  // that the picture stays at the top of its column.
  picture->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
  row->addLayout(picture);
  auto* column = new QVBoxLayout;
  column->setObjectName(QStringLiteral("PageColumn"));
  column->setSpacing(9);
  auto* fields = new QVBoxLayout;
  fields->setObjectName(QStringLiteral("FieldArea"));
  fields->setContentsMargins(0, 0, 0, 0);
  column->addLayout(fields, 1);
  row->addLayout(column, 1);
  area->setWidget(page);
  client->addWidget(area, 1);
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("ButtonRow"));
  buttons->setContentsMargins(15, 6, 9, 8);
  buttons->setSpacing(14);
  buttons->addStretch(1);
  client->addLayout(buttons);
  bw.page = page;
  page->setProperty("qvPlaceWatcher",
                    QVariant::fromValue<QObject*>(new PlaceWatcher(page, std::move(placed))));
}

QWidget* MainParentOf(const BoundWindow& bw, const Control& c) {
  if (c.parent >= 0 && bw.widgets[c.parent]) return bw.widgets[c.parent];
  if (c.kind == ControlKind::CommandButton || !bw.page) return bw.client;
  return bw.page;
}

void LayOutMainControl(BoundWindow& bw, const Window& model, const Control& c, QWidget* placed) {
  // Hidden until the model shows it: a layout would show a widget added to a shown
  // window by itself.
  placed->hide();
  if (c.parent >= 0) {
    PlaceInGroup(bw, model, c, placed);
    return;
  }
  const QRect designed = ControlRect(c);
  if (c.kind == ControlKind::CommandButton) {
    auto* row = LayoutNamed<QHBoxLayout>(bw.client, "ButtonRow");
    if (!row) return;
    // Left to right as designed, after the row's stretch.
    int at = 1;
    for (int i = 1; i < row->count(); ++i)
      if (QWidget* other = row->itemAt(i)->widget();
          other && other->property(kDesignLeft).toDouble() < c.left)
        at = i + 1;
    placed->setProperty(kDesignLeft, c.left);
    placed->setMinimumSize(designed.size());
    row->insertWidget(at, placed);
    return;
  }
  if (c.kind == ControlKind::PictureBox) {
    if (auto* column = LayoutNamed<QVBoxLayout>(bw.page, "PictureColumn")) {
      // As designed where the page has the room, down to a third of its height.
      if (auto* picture = dynamic_cast<PagePicture*>(placed)) picture->designed = designed.size();
      placed->setMinimumSize(designed.width(), designed.height() / 3);
      placed->setMaximumSize(designed.size());
      placed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
      placed->installEventFilter(new PictureFitter(placed, designed.size()));
      column->insertWidget(0, placed, 1);
    }
    return;
  }
  if (model.Is(c, MainControl::Instruction)) {
    // At the top of its column also on a page without a field group.
    if (auto* column = LayoutNamed<QVBoxLayout>(bw.page, "PageColumn"))
      column->insertWidget(0, placed, 0, Qt::AlignTop);
    return;
  }
  // The field groups and the review page's text take turns in the room below.
  if (auto* fields = LayoutNamed<QVBoxLayout>(bw.page, "FieldArea")) {
    fields->addWidget(placed, 1);
    if (c.kind == ControlKind::Frame) BuildGroupGrid(model, c, placed);
  }
}

void SyncNoteRooms(BoundWindow& bw, const Window& model) {
  for (const Control& group : model.controls) {
    if (group.kind != ControlKind::Frame || !bw.widgets[group.index]) continue;
    for (QWidget* room : bw.widgets[group.index]->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QVariant list = room->property(kRowControls);
      if (!list.isValid()) continue;
      bool shown = false;
      for (const QVariant& index : list.toList()) shown = shown || model.controls.at(index.toInt()).visible;
      if (room->isHidden() == shown) room->setVisible(shown);
    }
  }
}

QSize GrowthToShowPage(const BoundWindow& bw) {
  auto* area = bw.client ? bw.client->findChild<QScrollArea*>(QStringLiteral("PageArea")) : nullptr;
  if (!area || !bw.page || !bw.top) return {0, 0};
  if (QLayout* l = bw.client->layout()) l->activate();
  if (QLayout* l = bw.page->layout()) l->activate();
  const QSize hint = bw.page->sizeHint(), view = area->viewport()->size();
  const QSize grow(std::max(0, hint.width() - view.width()), std::max(0, hint.height() - view.height()));
  if (grow.isNull()) return grow;
  const QSize now = bw.top->size();
  return (FittedToScreen(bw.top, now + grow) - now).expandedTo(QSize(0, 0));
}

QSize FittedToScreen(const QWidget* top, QSize size) {
  const QScreen* screen = top->screen();
  if (!screen) return size;
  QSize frame = top->frameGeometry().size() - top->size();
  if (frame.height() <= 0) frame = QSize(kLikelyFrameWidth, kLikelyFrameHeight);
  const QSize room = screen->availableGeometry().size() - frame;
  return size.boundedTo(room.expandedTo(top->minimumSizeHint()));
}

void KeepFrameOnScreen(QWidget* top) {
  const QScreen* screen = top->screen();
  if (!screen || !top->isVisible() || top->isMaximized() || top->isMinimized()) return;
  const QRect frame = top->frameGeometry(), room = screen->availableGeometry();
  int dx = 0, dy = 0;
  if (frame.right() > room.right()) dx = room.right() - frame.right();
  if (frame.left() + dx < room.left()) dx = room.left() - frame.left();
  if (frame.bottom() > room.bottom()) dy = room.bottom() - frame.bottom();
  if (frame.top() + dy < room.top()) dy = room.top() - frame.top();
  if (dx != 0 || dy != 0) top->move(top->pos() + QPoint(dx, dy));
}

QPoint KeptOnScreen(const QWidget* top, QPoint at) {
  const QScreen* screen = top->screen();
  if (!screen) return at;
  const QRect room = screen->availableGeometry();
  return {std::max(at.x(), room.left()), std::max(at.y(), room.top())};
}

}  // namespace qv::qt
