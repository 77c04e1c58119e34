/*
 * Builds the window models as plain data: a Make...Window function fills in a Window, appends its
 * controls in a fixed order and returns it by value. Add gives a control its index, and a
 * contained control names its container by that index, so the order of the Add calls carries
 * meaning. In the main window the frames' indexes are written ahead as constants, and the numbers
 * in namespace field rest on the same order. The Sticky tags set here are the input
 * RecordStickyLayout turns into anchor records.
 */
#include "shell/Windows.h"

#include <tuple>
#include <utility>

#include "platform/Profile.h"

namespace qv {
namespace {

// A one-line entry takes no more than the scratch store gives back, so what the
// user sees while typing is what reaches the form.
constexpr int kStoredValueLimit = static_cast<int>(kProfileValueLimit);

// Blue is the high byte and red the low one: 0x00808000 has blue 80, green 80 and red 0, which is
// teal.
constexpr uint32_t kTeal = 0x00808000, kWhite = 0x00FFFFFF, kLightGrey = 0x00C0C0C0;

// The place is in the container's units. A parent of -1 puts the control directly on the window;
// otherwise it is the container's index in the same window.
Control Make(ControlKind kind, std::string name, double left, double top, double width,
             double height, int parent = -1) {
  Control c;
  c.kind = kind;
  c.name = std::move(name);
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
  c.parent = parent;
  return c;
}

// Controls placed directly on the main window are measured horizontally in its own scale.
Control OnMain(ControlKind kind, std::string name, double leftTwips, double top,
               double widthTwips, double height) {
  // Only the horizontal measures are scaled: a width of 5340 twips becomes about 5395.5 units,
  // while top and height stay in twips.
  return Make(kind, std::move(name), leftTwips / kMainScaleX, top, widthTwips / kMainScaleX,
              height);
}

// An entry control starts hidden and disabled, whatever its frame's state, so both the frame and
// the field have to be switched on before the field can take the focus.
Control Field(ControlKind kind, std::string name, double left, double top, double width,
              double height, int frame) {
  Control c = Make(kind, std::move(name), left, top, width, height, frame);
  c.visible = false;
  c.enabled = false;
  return c;
}

// Unlike a field, a label's own visible flag is left alone; it is out of sight because its frame
// is hidden.
Control FieldLabel(std::string name, double left, double top, double width, double height,
                   int frame) {
  Control c = Make(ControlKind::Label, std::move(name), left, top, width, height, frame);
  c.transparent = true;
  return c;
}

// The groups start hidden and disabled at 10575 twips, to the right of the 8625-twip client area,
// so they need a new place as well as being made visible. The tag makes a frame's height and width
// follow the window, as it is not a command button.
Control Frame(std::string name, double top) {
  Control c = OnMain(ControlKind::Frame, name, 10575, top, 5340, 3615);
  // The name is still needed here, which is why it is copied into OnMain above and not moved.
  c.caption = name == "XSCROLL" ? "SCROLL" : name;
  c.visible = false;
  c.enabled = false;
  c.tag = "Sticky BR";
  return c;
}

// A menu has no place, so the layout code passes it over. A parent of -1 makes a top-level menu,
// and a caption of "-" serves the separators.
Control Menu(std::string name, std::string caption, int parent, std::string shortcut = {},
             bool enabled = true) {
  Control c;
  c.kind = ControlKind::Menu;
  c.name = std::move(name);
  c.caption = std::move(caption);
  c.parent = parent;
  c.shortcut = std::move(shortcut);
  c.enabled = enabled;
  return c;
}

}  // namespace

Window MakeMainWindow() {
  Window w;
  w.id = WindowId::Main;
  w.name = "frmMain";
  w.left = 660;
  w.top = 690;
  w.width = kMainOuterWidth;
  w.height = kMainOuterHeight;
  w.clientWidth = kMainClientWidth;
  w.clientHeight = kMainClientHeight;
  w.scaleX = kMainScaleX;
  // Covers the designed controls; the two commands added at the end may make the vector grow, so
  // no reference returned by Add may be kept across a later Add.
  w.controls.reserve(kMainControlCount);

  // 0-10: the list groups.
  const int editlists = 4, lists = 9;
  // The fields name their frame before it exists, so the constants must match the order below:
  // labels 0 and 1, fields 2 and 3, then EDITLISTS at 4; labels 5 and 6, fields 7 and 8, then
  // LISTS at 9. An entry inserted here would shift every later number.
  w.Add(FieldLabel("lblEditList2", 225, 1350, 3765, 240, editlists));
  w.Add(FieldLabel("lblEditList1", 225, 450, 3765, 240, editlists));
  Control editlist2 = Field(ControlKind::ComboBox, "EDITLIST2", 225, 1650, 3765, 315, editlists);
  editlist2.editable = true;
  editlist2.maxLength = kStoredValueLimit;
  Control editlist1 = Field(ControlKind::ComboBox, "EDITLIST1", 225, 750, 3765, 315, editlists);
  editlist1.editable = true;
  editlist1.maxLength = kStoredValueLimit;
  w.Add(editlist2);
  w.Add(editlist1);
  w.Add(Frame("EDITLISTS", 3750));
  w.Add(FieldLabel("lblList2", 225, 1200, 3690, 240, lists));
  w.Add(FieldLabel("lblList1", 225, 375, 3615, 240, lists));
  w.Add(Field(ControlKind::ComboBox, "LIST2", 225, 1500, 3690, 315, lists));
  w.Add(Field(ControlKind::ComboBox, "LIST1", 225, 675, 3690, 315, lists));
  w.Add(Frame("LISTS", 3450));
  {
    Control bar = OnMain(ControlKind::StatusBar, "StatusBar1", 0, 5400, 8625, 315);
    w.Add(bar);
  }

  // 11-17: check boxes, 18-24: option buttons (numbered 6 down to 1).
  const int checks = 11;
  w.Add(Frame("CHECKS", 3150));
  // Counting down puts CHECK6 at index 12 and CHECK1 at 17, while the tops still rise with k:
  // CHECK1 sits at 450 and CHECK6 at 2700.
  for (int k = 6; k >= 1; --k) {
    Control c = Field(ControlKind::CheckBox, "CHECK" + std::to_string(k), 225, 450 + 450 * (k - 1),
                      3090, 315, checks);
    c.backColor = kLightGrey;
    w.Add(c);
  }
  const int radios = 18;
  w.Add(Frame("RADIOS", 2850));
  // The same scheme gives RADIO6 index 19 with top 2625, and RADIO1 index 24 with top 375.
  for (int k = 6; k >= 1; --k) {
    Control c = Field(ControlKind::OptionButton, "RADIO" + std::to_string(k), 225,
                      375 + 450 * (k - 1), 3090, 315, radios);
    c.backColor = kLightGrey;
    w.Add(c);
  }

  // 25-26: the multi-line field.
  const int xscroll = 25;
  w.Add(Frame("XSCROLL", 2625));
  {
    Control s = Field(ControlKind::TextBox, "SCROLL1", 150, 225, 5040, 3240, xscroll);
    s.multiLine = true;
    // Both the field and its frame carry the tag, so they grow by the same amount. At the design
    // size the field's record becomes "BR,3165,3705", from 6405 - 3240 and 8745 - 5040.
    s.tag = "Sticky BR";
    w.Add(s);
  }

  // 27-39: the text fields, their numbers in screen order from 33 down.
  const int edits = 27;
  w.Add(Frame("EDITS", 2400));
  struct Place {
    int k;
    double left, top;
  };
  // The array order sets the field numbers: EDIT6 is 28, EDIT3 29, EDIT5 30, EDIT2 31, EDIT4 32
  // and EDIT1 33. Sorting it would break the match with namespace field.
  const Place fields[] = {{6, 2775, 1950}, {3, 150, 1950}, {5, 2775, 1275},
                          {2, 150, 1275},  {4, 2775, 600}, {1, 150, 600}};
  for (const Place& p : fields) {
    Control edit = Field(ControlKind::TextBox, "EDIT" + std::to_string(p.k), p.left, p.top, 2340, 315, edits);
    edit.maxLength = kStoredValueLimit;
    w.Add(edit);
  }
  for (const Place& p : fields)
    w.Add(FieldLabel("lblEdit" + std::to_string(p.k), p.left, p.top - 225, 2340, 240, edits));

  // 40-47: the rest of the window.
  {
    Control instruct = OnMain(ControlKind::Label, "INSTRUCT", 3150, 150, 5340, 840);
    instruct.caption = "  Welcome to Quorvane!  Click Next to begin.";
    instruct.transparent = true;
    instruct.backColor = 0x00C0FFFF;
    // Only the width follows the window. The 5340 twips are 5396 units when rounded, so the record
    // becomes "R,0,3349".
    instruct.tag = "Sticky R";
    w.Add(instruct);
    Control holder = OnMain(ControlKind::PictureBox, "HOLDER", 225, 150, 2715, 4875);
    holder.backColor = kTeal;
    holder.foreColor = kWhite;
    w.Add(holder);
  }
  for (auto [name, caption, left] : {std::tuple{"btnExit", "Exit", 7350.0},
                                     std::tuple{"btnNext", "Next >", 6000.0},
                                     std::tuple{"btnBack", "< Back", 4650.0}}) {
    Control b = OnMain(ControlKind::CommandButton, name, left, 5100, 1140, 390);
    b.caption = caption;
    // Command buttons move instead of growing. A top of 5100 is recorded as 6405 - 5100 = 1305, so
    // in a window 7000 high the button goes to 5695.
    b.tag = "Sticky BR";
    w.Add(b);
  }
  for (auto [kind, name] : {std::pair{ControlKind::CommonDialog, "UNI"},
                            std::pair{ControlKind::MailMessage, "Message"},
                            std::pair{ControlKind::MailSession, "Session"}}) {
    Control c;
    c.kind = kind;
    c.name = name;
    c.visible = false;
    w.Add(c);
  }

  // 48-73: the menus.
  const int file = w.Add(Menu("mnuFile", "&File", -1)).index;
  w.Add(Menu("mnuNew", "&Fresh Form", file, "Ctrl+N"));
  {
    Control d = Menu("dFile0", "-", file);
    // Hidden, yet it holds index 50, so the controls after it keep their numbers.
    d.visible = false;
    w.Add(d);
  }
  w.Add(Menu("mnuOpen2", "&Open Form...", file, "Ctrl+O"));
  w.Add(Menu("dFile10", "-", file));
  w.Add(Menu("mnuOpen", "&Import Data...", file, "Ctrl+I"));
  w.Add(Menu("mnuSaveAs", "&Export Data...", file, "Ctrl+E"));
  w.Add(Menu("dFile1", "-", file));
  w.Add(Menu("mnuPreferences", "P&references...", file));
  w.Add(Menu("dFile2", "-", file));
  w.Add(Menu("mnuPrint", "&Print...", file, "Ctrl+P"));
  w.Add(Menu("dFile3", "-", file));
  w.Add(Menu("mnuSubmit", "Sub&mit", file, "F12"));
  w.Add(Menu("dFile4", "-", file));
  w.Add(Menu("mnuExit", "E&xit", file));
  const int edit = w.Add(Menu("mnuEdit", "&Edit", -1)).index;
  // The commands of this menu start disabled, through the last argument.
  w.Add(Menu("mnuUndo", "&Undo", edit, "Ctrl+Z", false));
  w.Add(Menu("dEdit1", "-", edit));
  w.Add(Menu("mnuCut", "&Cut", edit, "Ctrl+X", false));
  w.Add(Menu("mnuCopy", "C&opy", edit, "Ctrl+C", false));
  w.Add(Menu("mnuPaste", "&Paste", edit, "Ctrl+V", false));
  w.Add(Menu("mnuClear", "C&lear", edit, "Del", false));
  const int help = w.Add(Menu("mnuHelp", "&Help", -1)).index;
  w.Add(Menu("mnuContents", "&Contents...", help, "F1"));
  w.Add(Menu("dHelp1", "-", help));
  w.Add(Menu("mnuAbout", "&About Quorvane...", help));

  // Commands added after the first design come last in the control order, so
  // that every field keeps its number (data files carry the numbers); each is
  // shown in its menu after the item it names.
  Control sendOutbox = Menu("mnuSendOutbox", "Sen&d Outbox", file);
  sendOutbox.menuAfter = "mnuSubmit";
  w.Add(sendOutbox);
  Control recover = Menu("mnuRecover", "&Recover Entries...", file);
  recover.menuAfter = "mnuSaveAs";
  w.Add(recover);
  return w;
}

Window MakeSplashWindow() {
  Window w;
  w.id = WindowId::Splash;
  w.name = "frmSplash";
  // Outer and client size are equal, so the model leaves no room for a frame or caption.
  w.clientWidth = w.width = 5265;
  w.clientHeight = w.height = 2490;
  w.Add(Make(ControlKind::PictureBox, "TITLEBMP", 75, 75, 5115, 2340));
  return w;
}

Window MakeProgressWindow() {
  Window w;
  w.id = WindowId::Progress;
  w.name = "frmProgress";
  w.caption = "Progress...";
  w.width = 3330;
  w.height = 1005;
  // The client area holds the bar whole, with the margin it keeps on its left also
  // below and to the right of it (the designed 3240 x 615 cut off all but its top).
  w.clientWidth = 3345;
  // Both sizes follow from the bar's place and its margin of 90: 90 + 3165 + 90 = 3345 and 495 +
  // 360 + 90 = 945. Moving or resizing the bar means changing them too.
  w.clientHeight = 945;
  Control updater = Make(ControlKind::Label, "Updater", 105, 165, 3150, 255);
  updater.centred = true;
  updater.transparent = true;
  w.Add(updater);
  w.Add(Make(ControlKind::ProgressBar, "ProgressBar1", 90, 495, 3165, 360));
  return w;
}

Window MakePrefsWindow() {
  Window w;
  w.id = WindowId::Prefs;
  w.name = "frmPrefs";
  w.caption = "Preferences";
  w.clientWidth = 7170;
  w.clientHeight = 3750;
  w.width = 7260;
  w.height = 4155;
  // Controls in tab order: autofill, xField, xValue, Add, Remove, Replace, xfsize, OK.
  const int frame1 = w.Add(Make(ControlKind::Frame, "Frame1", 75, 75, 5790, 2790)).index;
  w[std::string_view("Frame1")].caption = "Auto Data Fill";
  w.Add(Make(ControlKind::ListBox, "autofill", 150, 1575, 5490, 1035, frame1));
  w.Add(Make(ControlKind::TextBox, "xField", 150, 525, 2640, 300, frame1));
  w.Add(Make(ControlKind::TextBox, "xValue", 2925, 525, 2715, 300, frame1));
  for (auto [name, caption, left] : {std::tuple{"Command1", "Add", 450.0},
                                     std::tuple{"Command2", "Remove", 2100.0},
                                     std::tuple{"Command3", "Replace", 3750.0}}) {
    // Places inside Frame1 count from the frame's corner, not the window's.
    Control b = Make(ControlKind::CommandButton, name, left, 1050, 1590, 390, frame1);
    b.caption = caption;
    w.Add(b);
  }
  Control label1 = Make(ControlKind::Label, "Label1", 225, 300, 1290, 240, frame1);
  label1.caption = "Find This Field";
  label1.transparent = true;
  w.Add(label1);
  Control label2 = Make(ControlKind::Label, "Label2", 3000, 300, 2190, 240, frame1);
  label2.caption = "Fill With This Value";
  label2.transparent = true;
  w.Add(label2);
  const int frame2 = w.Add(Make(ControlKind::Frame, "Frame2", 75, 2925, 5790, 765)).index;
  w[std::string_view("Frame2")].caption = "Default Font Size";
  Control size = Make(ControlKind::ComboBox, "xfsize", 225, 300, 1065, 315, frame2);
  size.items = {"8", "9", "10", "11"};
  w.Add(size);
  Control ok = Make(ControlKind::CommandButton, "btnOK", 6000, 225, 1065, 390);
  ok.caption = "OK";
  w.Add(ok);
  return w;
}

Window MakeAboutWindow() {
  Window w;
  w.id = WindowId::About;
  w.name = "frmAbout";
  w.caption = "About";
  w.clientWidth = 5730;
  w.clientHeight = 2745;
  w.width = 5820;
  w.height = 3150;
  Control ok = Make(ControlKind::CommandButton, "Command1", 4680, 120, 975, 375);
  ok.caption = "OK";
  w.Add(ok);
  const int pic = w.Add(Make(ControlKind::PictureBox, "Picture1", 120, 120, 4455, 2535)).index;
  // Captures pic, so the picture box must be added first. The returned reference points into
  // w.controls and holds only until the next Add.
  auto label = [&](const char* name, double l, double t, double wd, double h) -> Control& {
    Control c = Make(ControlKind::Label, name, l, t, wd, h, pic);
    c.caption = name;  // placeholder, replaced on load
    c.transparent = true;
    return w.Add(c);
  };
  // The font is set before the next label is added, while the reference is still good.
  Control& product = label("lblProductName", 120, 0, 2895, 375);
  product.fontName = "Haettenschweiler";
  product.fontSize = 18;
  // As wide as the room left of the icon: the copyright line is shown whole.
  label("lblLegalCopyright", 105, 405, 3480, 255);
  label("lblFileDescription", 120, 675, 2895, 735);
  label("lblAppRevision", 3480, 840, 735, 255).centred = true;
  w.Add(Make(ControlKind::Image, "lblIcon", 3600, 240, 615, 615, pic));
  w.Add(Make(ControlKind::Line, "Line1", 120, 1440, 4200, 0, pic));
  Control& comment = label("lblComment", 120, 1560, 4215, 855);
  comment.fontName = "Small Fonts";
  comment.fontSize = 6.75;
  // Removes the placeholder name, so the label stays blank unless a text is set.
  comment.caption.clear();
  return w;
}

}  // namespace qv
