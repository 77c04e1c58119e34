#include "model/Windows.h"

#include <tuple>
#include <utility>

#include "platform/Profile.h"

namespace qv {
namespace {

// A one-line entry takes no more than the scratch store gives back, so what the
// user sees while typing is what reaches the form.
constexpr int kStoredValueLimit = static_cast<int>(kProfileValueLimit);

constexpr uint32_t kTeal = 0x00808000, kWhite = 0x00FFFFFF, kLightGrey = 0x00C0C0C0;

using M = MainControl;

// A window with its controls as its table lists them, each still without a place.
template <class Id>
Window FromTable(WindowId id, std::string name) {
  Window w;
  w.id = id;
  w.name = std::move(name);
  w.controls.reserve(ControlsOf<Id>().size());
  for (const ControlSpec<Id>& row : ControlsOf<Id>()) {
    Control c;
    c.kind = row.kind;
    c.name = std::string(row.name);
    c.parent = row.parent ? Index(*row.parent) : -1;
    w.Add(std::move(c));
  }
  return w;
}

Control& Place(Control& c, double left, double top, double width, double height) {
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  return c;
}

// Controls placed directly on the main window are measured horizontally in its own scale.
Control& OnMain(Control& c, double leftTwips, double top, double widthTwips, double height) {
  return Place(c, leftTwips / kMainScaleX, top, widthTwips / kMainScaleX, height);
}

Control& Field(Control& c, double left, double top, double width, double height) {
  Place(c, left, top, width, height);
  c.visible = false;
  c.enabled = false;
  return c;
}

Control& FieldLabel(Control& c, double left, double top, double width, double height) {
  Place(c, left, top, width, height);
  c.transparent = true;
  return c;
}

void Frame(Control& c, double top) {
  OnMain(c, 10575, top, 5340, 3615);
  c.caption = c.name == NameOf(M::XSCROLL) ? "SCROLL" : c.name;
  c.visible = false;
  c.enabled = false;
  c.tag = "Sticky BR";
}

void Menu(Control& c, std::string caption, std::string shortcut = {}, bool enabled = true) {
  c.caption = std::move(caption);
  c.shortcut = std::move(shortcut);
  c.enabled = enabled;
}

}  // namespace

Window MakeMainWindow() {
  Window w = FromTable<MainControl>(WindowId::Main, "frmMain");
  w.left = 660;
  w.top = 690;
  w.width = kMainOuterWidth;
  w.height = kMainOuterHeight;
  w.clientWidth = kMainClientWidth;
  w.clientHeight = kMainClientHeight;
  w.scaleX = kMainScaleX;

  // The list groups.
  FieldLabel(w[M::lblEditList2], 225, 1350, 3765, 240);
  FieldLabel(w[M::lblEditList1], 225, 450, 3765, 240);
  for (auto [id, top] : {std::pair{M::EDITLIST2, 1650.0}, std::pair{M::EDITLIST1, 750.0}}) {
    Control& c = Field(w[id], 225, top, 3765, 315);
    c.editable = true;
    c.maxLength = kStoredValueLimit;
  }
  Frame(w[M::EDITLISTS], 3750);
  FieldLabel(w[M::lblList2], 225, 1200, 3690, 240);
  FieldLabel(w[M::lblList1], 225, 375, 3615, 240);
  Field(w[M::LIST2], 225, 1500, 3690, 315);
  Field(w[M::LIST1], 225, 675, 3690, 315);
  Frame(w[M::LISTS], 3450);
  OnMain(w[M::StatusBar1], 0, 5400, 8625, 315);

  // Check boxes and option buttons, numbered 6 down to 1.
  Frame(w[M::CHECKS], 3150);
  Frame(w[M::RADIOS], 2850);
  for (int k = 6; k >= 1; --k) {
    Field(w[CheckField(k)], 225, 450 + 450 * (k - 1), 3090, 315).backColor = kLightGrey;
    Field(w[RadioField(k)], 225, 375 + 450 * (k - 1), 3090, 315).backColor = kLightGrey;
  }

  // The multi-line field.
  Frame(w[M::XSCROLL], 2625);
  {
    Control& s = Field(w[M::SCROLL1], 150, 225, 5040, 3240);
    s.multiLine = true;
    s.tag = "Sticky BR";
  }

  // The text fields, in two columns of three.
  Frame(w[M::EDITS], 2400);
  for (int k = 1; k <= 6; ++k) {
    const double left = k <= 3 ? 150 : 2775, top = 600 + 675 * ((k - 1) % 3);
    Field(w[EditField(k)], left, top, 2340, 315).maxLength = kStoredValueLimit;
    FieldLabel(w[LabelOf(EditField(k))], left, top - 225, 2340, 240);
  }

  // The rest of the window.
  {
    Control& instruct = OnMain(w[M::INSTRUCT], 3150, 150, 5340, 840);
    instruct.caption = "  Welcome to Quorvane!  Click Next to begin.";
    instruct.transparent = true;
    instruct.backColor = 0x00C0FFFF;
    instruct.tag = "Sticky R";
    Control& holder = OnMain(w[M::HOLDER], 225, 150, 2715, 4875);
    holder.backColor = kTeal;
    holder.foreColor = kWhite;
  }
  for (auto [id, caption, left] :
       {std::tuple{M::btnExit, "Exit", 7350.0}, std::tuple{M::btnNext, "Next >", 6000.0},
        std::tuple{M::btnBack, "< Back", 4650.0}}) {
    Control& b = OnMain(w[id], left, 5100, 1140, 390);
    b.caption = caption;
    b.tag = "Sticky BR";
  }
  for (M id : {M::UNI, M::Message, M::Session}) w[id].visible = false;

  // The menus.
  Menu(w[M::mnuFile], "&File");
  Menu(w[M::mnuNew], "&Fresh Form", "Ctrl+N");
  Menu(w[M::dFile0], "-");
  w[M::dFile0].visible = false;
  Menu(w[M::mnuOpen2], "&Open Form...", "Ctrl+O");
  Menu(w[M::dFile10], "-");
  Menu(w[M::mnuOpen], "&Import Data...", "Ctrl+I");
  Menu(w[M::mnuSaveAs], "&Export Data...", "Ctrl+E");
  Menu(w[M::dFile1], "-");
  Menu(w[M::mnuPreferences], "Prefere&nces...");
  Menu(w[M::dFile2], "-");
  Menu(w[M::mnuPrint], "&Print...", "Ctrl+P");
  Menu(w[M::dFile3], "-");
  Menu(w[M::mnuSubmit], "Sub&mit", "F12");
  Menu(w[M::dFile4], "-");
  Menu(w[M::mnuExit], "E&xit", "Ctrl+Q");
  Menu(w[M::mnuEdit], "&Edit");
  Menu(w[M::mnuUndo], "&Undo", "Ctrl+Z", false);
  Menu(w[M::dEdit1], "-");
  Menu(w[M::mnuCut], "&Cut", "Ctrl+X", false);
  Menu(w[M::mnuCopy], "C&opy", "Ctrl+C", false);
  Menu(w[M::mnuPaste], "&Paste", "Ctrl+V", false);
  Menu(w[M::mnuClear], "C&lear", "Del", false);
  Menu(w[M::mnuHelp], "&Help");
  Menu(w[M::mnuContents], "&Contents...", "F1");
  Menu(w[M::dHelp1], "-");
  Menu(w[M::mnuAbout], "&About Quorvane...");

  // Commands added after the first design come last in the control order, so
  // that every field keeps its number (data files carry the numbers); each is
  // shown in its menu after the item it names.
  Menu(w[M::mnuSendOutbox], "Sen&d Outbox");
  w[M::mnuSendOutbox].menuAfter = NameOf(M::mnuSubmit);
  Menu(w[M::mnuRecover], "&Recover Entries...");
  w[M::mnuRecover].menuAfter = NameOf(M::mnuSaveAs);
  return w;
}

Window MakeSplashWindow() {
  Window w = FromTable<SplashControl>(WindowId::Splash, "frmSplash");
  w.clientWidth = w.width = 5265;
  w.clientHeight = w.height = 2490;
  Place(w[SplashControl::TITLEBMP], 75, 75, 5115, 2340);
  return w;
}

Window MakeProgressWindow() {
  using P = ProgressControl;
  Window w = FromTable<P>(WindowId::Progress, "frmProgress");
  w.caption = "Progress...";
  // The window grew by a row for Cancel below the bar: the bar's own margin above
  // the button and below it.
  w.width = 3330;
  w.height = 1470;
  // The client area holds the bar whole, with the margin it keeps on its left also
  // below and to the right of it (the designed 3240 x 615 cut off all but its top).
  w.clientWidth = 3345;
  w.clientHeight = 1410;
  Control& updater = Place(w[P::Updater], 105, 165, 3150, 255);
  updater.centred = true;
  updater.transparent = true;
  Place(w[P::ProgressBar1], 90, 495, 3165, 360);
  Control& cancel = Place(w[P::btnCancel], 1125, 945, 1095, 375);
  cancel.caption = "Cancel";
  cancel.enabled = false;  // until work that can be stopped runs
  return w;
}

Window MakePrefsWindow() {
  using P = PrefsControl;
  Window w = FromTable<P>(WindowId::Prefs, "frmPrefs");
  w.caption = "Preferences";
  w.clientWidth = 7170;
  w.clientHeight = 3750;
  w.width = 7260;
  w.height = 4155;
  Place(w[P::Frame1], 75, 75, 5790, 2790).caption = "Auto Data Fill";
  Place(w[P::autofill], 150, 1575, 5490, 1035);
  Place(w[P::xField], 150, 525, 2640, 300);
  Place(w[P::xValue], 2925, 525, 2715, 300);
  for (auto [id, caption, left] :
       {std::tuple{P::Command1, "Add", 450.0}, std::tuple{P::Command2, "Remove", 2100.0},
        std::tuple{P::Command3, "Replace", 3750.0}})
    Place(w[id], left, 1050, 1590, 390).caption = caption;
  Control& label1 = Place(w[P::Label1], 225, 300, 1290, 240);
  label1.caption = "Find This Field";
  label1.transparent = true;
  Control& label2 = Place(w[P::Label2], 3000, 300, 2190, 240);
  label2.caption = "Fill With This Value";
  label2.transparent = true;
  Place(w[P::Frame2], 75, 2925, 5790, 765).caption = "Default Font Size";
  Place(w[P::xfsize], 225, 300, 1065, 315).items = {"8", "9", "10", "11"};
  Place(w[P::btnOK], 6000, 225, 1065, 390).caption = "OK";
  return w;
}

Window MakeAboutWindow() {
  using A = AboutControl;
  Window w = FromTable<A>(WindowId::About, "frmAbout");
  w.caption = "About";
  w.clientWidth = 5730;
  w.clientHeight = 2745;
  w.width = 5820;
  w.height = 3150;
  Place(w[A::Command1], 4680, 120, 975, 375).caption = "OK";
  Place(w[A::Picture1], 120, 120, 4455, 2535);
  auto label = [&](A id, double l, double t, double wd, double h) -> Control& {
    Control& c = Place(w[id], l, t, wd, h);
    c.caption = c.name;  // placeholder, replaced on load
    c.transparent = true;
    return c;
  };
  Control& product = label(A::lblProductName, 120, 0, 2895, 375);
  product.fontName = "Haettenschweiler";
  product.fontSize = 18;
  // As wide as the room left of the icon: the copyright line is shown whole.
  label(A::lblLegalCopyright, 105, 405, 3480, 255);
  label(A::lblFileDescription, 120, 675, 2895, 735);
  label(A::lblAppRevision, 3480, 840, 735, 255).centred = true;
  Place(w[A::lblIcon], 3600, 240, 615, 615);
  Place(w[A::Line1], 120, 1440, 4200, 0);
  Control& comment = label(A::lblComment, 120, 1560, 4215, 855);
  comment.fontName = "Small Fonts";
  comment.fontSize = 6.75;
  comment.caption.clear();
  return w;
}

}  // namespace qv
