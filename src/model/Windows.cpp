#include "model/Windows.h"

#include <tuple>
#include <utility>

#include "platform/Profile.h"
#include "platform/Text.h"
#include "platform/Translate.h"

namespace qv {
namespace {

// A one-line entry takes no more than the scratch store gives back, so what the
// user sees while typing is what reaches the form.
constexpr int kStoredValueLimit = static_cast<int>(kProfileValueLimit);

constexpr Rgb kTeal{0x00, 0x80, 0x80}, kWhite{0xFF, 0xFF, 0xFF}, kLightGrey{0xC0, 0xC0, 0xC0};
constexpr Rgb kPaleYellow{0xFF, 0xFF, 0xC0};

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

// The places below are the designed ones, in twips; this is where they become pixels.
constexpr double kTwipsPerPixel = 15;
constexpr double Pixels(double twips) { return twips / kTwipsPerPixel; }

// The main window keeps the controls placed directly on it on a grid of whole
// units of its own horizontal scale: a designed measure is taken to the nearest
// whole unit (half to even), then given in pixels.
double MainPixelsX(double twips) { return RoundHalfEven(twips / kMainScaleX) * kMainScaleX / kTwipsPerPixel; }

// Sets a control's designed place, given in twips, in pixels.
Control& Place(Control& c, double left, double top, double width, double height) {
  c.left = Pixels(left);
  c.top = Pixels(top);
  c.width = Pixels(width);
  c.height = Pixels(height);
  return c;
}

// The same for a control placed directly on the main window, on its grid.
Control& OnMain(Control& c, double left, double top, double width, double height) {
  Place(c, 0, top, 0, height);
  c.left = MainPixelsX(left);
  c.width = MainPixelsX(width);
  return c;
}

// A window's designed outer size and client area, in twips.
void Size(Window& w, double width, double height, double clientWidth, double clientHeight) {
  w.width = Pixels(width);
  w.height = Pixels(height);
  w.clientWidth = Pixels(clientWidth);
  w.clientHeight = Pixels(clientHeight);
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

void Frame(Control& c, double top, std::string caption) {
  OnMain(c, 10575, top, 5340, 3615);
  c.caption = std::move(caption);  // the field kind, until a page names the group
  c.visible = false;
  c.enabled = false;
  c.anchor = {.bottom = true, .right = true};
}

void Menu(Control& c, std::string caption, std::string shortcut = {}, bool enabled = true) {
  c.caption = std::move(caption);
  c.shortcut = std::move(shortcut);
  c.enabled = enabled;
}

}  // namespace

Window MakeMainWindow() {
  Window w = FromTable<MainControl>(WindowId::Main, "MainWindow");
  w.left = Pixels(660);
  w.top = Pixels(690);
  Size(w, 8745, 6405, 8625, 5715);
  static_assert(Pixels(8745) == kMainOuterWidth && Pixels(6405) == kMainOuterHeight &&
                Pixels(8625) == kMainClientWidth && Pixels(5715) == kMainClientHeight);
  w.scaleX = kMainScaleX;

  // The list groups.
  // Each field keeps a line or two beneath it for its hint, or for what "Next >"
  // found wrong with it.
  FieldLabel(w[M::EditList2Label], 225, 1725, 3765, 240);
  FieldLabel(w[M::EditList1Label], 225, 450, 3765, 240);
  for (auto [id, top] : {std::pair{M::EditList2, 2025.0}, std::pair{M::EditList1, 750.0}}) {
    Control& c = Field(w[id], 225, top, 3765, 315);
    c.editable = true;
    c.maxLength = kStoredValueLimit;
  }
  Frame(w[M::EditListGroup], 3750, "EDITLISTS");
  FieldLabel(w[M::List2Label], 225, 1650, 3690, 240);
  FieldLabel(w[M::List1Label], 225, 375, 3615, 240);
  Field(w[M::List2], 225, 1950, 3690, 315);
  Field(w[M::List1], 225, 675, 3690, 315);
  Frame(w[M::ListGroup], 3450, "LISTS");
  OnMain(w[M::StatusBar], 0, 5400, 8625, 315);

  // Check boxes and option buttons, numbered 6 down to 1.
  Frame(w[M::CheckGroup], 3150, "CHECKS");
  Frame(w[M::OptionGroup], 2850, "RADIOS");
  for (int k = 6; k >= 1; --k) {
    Field(w[CheckField(k)], 225, 450 + 450 * (k - 1), 3090, 315).backColor = kLightGrey;
    Field(w[RadioField(k)], 225, 375 + 450 * (k - 1), 3090, 315).backColor = kLightGrey;
  }

  // The multi-line field.
  Frame(w[M::NotesGroup], 2625, "SCROLL");
  {
    Control& s = Field(w[M::Notes], 150, 225, 5040, 3240);
    s.multiLine = true;
    s.anchor = {.bottom = true, .right = true};
  }

  // The text fields, in two columns of three, each with room beneath it.
  Frame(w[M::EditGroup], 2400, "EDITS");
  for (int k = 1; k <= 6; ++k) {
    const double left = k <= 3 ? 150 : 2775, top = 600 + 1050 * ((k - 1) % 3);
    Field(w[EditField(k)], left, top, 2340, 315).maxLength = kStoredValueLimit;
    FieldLabel(w[LabelOf(EditField(k))], left, top - 225, 2340, 240);
  }

  // The rest of the window.
  {
    Control& instruct = OnMain(w[M::Instruction], 3150, 150, 5340, 840);
    instruct.caption = Translated("MainWindow", "  Welcome to Quorvane!  Click Next to begin.");
    instruct.transparent = true;
    instruct.backColor = kPaleYellow;
    instruct.anchor = {.right = true};
    Control& holder = OnMain(w[M::PagePicture], 225, 150, 2715, 4875);
    holder.backColor = kTeal;
    holder.foreColor = kWhite;
  }
  for (auto [id, caption, left] : {std::tuple{M::ExitButton, Translated("MainWindow", "Exit"), 7350.0},
                                   std::tuple{M::NextButton, Translated("MainWindow", "Next >"), 6000.0},
                                   std::tuple{M::BackButton, Translated("MainWindow", "< Back"), 4650.0}}) {
    Control& b = OnMain(w[id], left, 5100, 1140, 390);
    b.caption = caption;
    b.anchor = {.bottom = true, .right = true};
  }
  for (M id : {M::FileDialog, M::MailMessage, M::MailSession}) w[id].visible = false;

  // The menus.
  Menu(w[M::FileMenu], Translated("MainWindow", "&File"));
  Menu(w[M::FreshFormMenu], Translated("MainWindow", "&Fresh Form"), "Ctrl+N");
  Menu(w[M::FileSeparator1], "-");
  w[M::FileSeparator1].visible = false;
  Menu(w[M::OpenFormMenu], Translated("MainWindow", "&Open Form..."), "Ctrl+O");
  Menu(w[M::FileSeparator2], "-");
  Menu(w[M::ImportDataMenu], Translated("MainWindow", "&Import Data..."), "Ctrl+I");
  Menu(w[M::ExportDataMenu], Translated("MainWindow", "&Export Data..."), "Ctrl+E");
  Menu(w[M::FileSeparator3], "-");
  Menu(w[M::PreferencesMenu], Translated("MainWindow", "Prefere&nces..."));
  Menu(w[M::FileSeparator4], "-");
  Menu(w[M::PrintMenu], Translated("MainWindow", "&Print..."), "Ctrl+P");
  Menu(w[M::FileSeparator5], "-");
  Menu(w[M::SubmitMenu], Translated("MainWindow", "Sub&mit"), "F12");
  Menu(w[M::FileSeparator6], "-");
  Menu(w[M::ExitMenu], Translated("MainWindow", "E&xit"), "Ctrl+Q");
  Menu(w[M::EditMenu], Translated("MainWindow", "&Edit"));
  Menu(w[M::UndoMenu], Translated("MainWindow", "&Undo"), "Ctrl+Z", false);
  Menu(w[M::EditSeparator], "-");
  Menu(w[M::CutMenu], Translated("MainWindow", "&Cut"), "Ctrl+X", false);
  Menu(w[M::CopyMenu], Translated("MainWindow", "C&opy"), "Ctrl+C", false);
  Menu(w[M::PasteMenu], Translated("MainWindow", "&Paste"), "Ctrl+V", false);
  Menu(w[M::DeleteMenu], Translated("MainWindow", "C&lear"), "Del", false);
  Menu(w[M::HelpMenu], Translated("MainWindow", "&Help"));
  Menu(w[M::HelpContentsMenu], Translated("MainWindow", "&Contents..."), "F1");
  Menu(w[M::HelpSeparator], "-");
  Menu(w[M::AboutMenu], "&About Quorvane...");

  // Commands added after the first design come last in the control order, so
  // that every field keeps its number (data files carry the numbers); each is
  // shown in its menu after the item it names.
  Menu(w[M::SendOutboxMenu], Translated("MainWindow", "Sen&d Outbox"));
  w[M::SendOutboxMenu].menuAfter = NameOf(M::SubmitMenu);
  Menu(w[M::RecoverMenu], Translated("MainWindow", "&Recover Entries..."));
  w[M::RecoverMenu].menuAfter = NameOf(M::ExportDataMenu);
  // The review page's form text stands where the field groups do, and grows with
  // the window as they do; it is shown only on the review page.
  {
    Control& review = OnMain(w[M::ReviewText], 3150, 1125, 5340, 3615);
    review.visible = false;
    review.anchor = {.bottom = true, .right = true};
  }
  Menu(w[M::OutboxMenu], Translated("MainWindow", "O&utbox..."));
  w[M::OutboxMenu].menuAfter = NameOf(M::SendOutboxMenu);
  // The attached files: their list, with room beneath it for what was wrong with
  // a file added, and the buttons that add and remove one.
  Frame(w[M::FilesGroup], 2250, "FILES");
  {
    Control& list = Field(w[M::FileList], 150, 300, 5040, 2025);
    list.anchor = {.bottom = true, .right = true};
    for (auto [id, caption, left] :
         {std::tuple{M::AddFileButton, Translated("MainWindow", "&Add..."), 150.0},
          std::tuple{M::RemoveFileButton, Translated("MainWindow", "&Remove"), 1440.0}}) {
      Control& b = Field(w[id], left, 3075, 1140, 390);
      b.caption = caption;
      b.anchor = {.bottom = true};
    }
  }
  return w;
}

Window MakeSplashWindow() {
  Window w = FromTable<SplashControl>(WindowId::Splash, "SplashWindow");
  Size(w, 5265, 2490, 5265, 2490);
  Place(w[SplashControl::TitlePicture], 75, 75, 5115, 2340);
  return w;
}

Window MakeProgressWindow() {
  using P = ProgressControl;
  Window w = FromTable<P>(WindowId::Progress, "ProgressWindow");
  w.caption = Translated("Progress", "Progress...");
  // The window grew by a row for Cancel below the bar: the bar's own margin above
  // the button and below it. The client area holds the bar whole, with the margin
  // it keeps on its left also below and to the right of it (the designed
  // 3240 x 615 cut off all but its top).
  Size(w, 3330, 1470, 3345, 1410);
  Control& updater = Place(w[P::StatusText], 105, 165, 3150, 255);
  updater.centred = true;
  updater.transparent = true;
  Place(w[P::ProgressBar], 90, 495, 3165, 360);
  Control& cancel = Place(w[P::CancelButton], 1125, 945, 1095, 375);
  cancel.caption = Translated("Progress", "Cancel");
  cancel.enabled = false;  // until work that can be stopped runs
  return w;
}

namespace {

// The Mail page of Preferences, in the place of the General page's two frames.
void PlaceMailPage(Window& w) {
  using P = PrefsControl;
  Control& page = Place(w[P::MailPage], 75, 450, 5790, 3825);
  page.visible = false;  // the General page is shown first
  constexpr double kLabelLeft = 150, kFieldLeft = 1400, kRow = 420, kFirst = 300;
  auto label = [&](P id, const std::string& caption, double left, double top, double width) {
    Control& c = Place(w[id], left, top + 45, width, 240);
    c.caption = caption;
    c.transparent = true;
  };
  auto row = [&](int n) { return kFirst + n * kRow; };
  label(P::MailTransportLabel, Translated("Preferences", "T&ransport:"), kLabelLeft, row(0), 1200);
  Place(w[P::MailTransportList], kFieldLeft, row(0), 1800, 315).items = {
      Translated("Preferences", "Outbox only"), "SMTP", "Sendmail"};
  label(P::MailServerLabel, Translated("Preferences", "&Server:"), kLabelLeft, row(1), 1200);
  Place(w[P::MailServerBox], kFieldLeft, row(1), 2475, 300);
  label(P::MailPortLabel, Translated("Preferences", "P&ort:"), 3975, row(1), 650);
  Place(w[P::MailPortBox], 4650, row(1), 990, 300);
  label(P::MailSecurityLabel, Translated("Preferences", "S&ecurity:"), kLabelLeft, row(2), 1200);
  Place(w[P::MailSecurityList], kFieldLeft, row(2), 1800, 315).items = {Translated("Preferences", "None"),
                                                                        "STARTTLS", "TLS"};
  label(P::MailTimeoutLabel, Translated("Preferences", "T&imeout (s):"), 3375, row(2), 1250);
  Place(w[P::MailTimeoutBox], 4650, row(2), 990, 300);
  label(P::MailUserLabel, Translated("Preferences", "&User:"), kLabelLeft, row(3), 1200);
  Place(w[P::MailUserBox], kFieldLeft, row(3), 2600, 300);
  label(P::MailFromLabel, Translated("Preferences", "&From:"), kLabelLeft, row(4), 1200);
  Place(w[P::MailFromBox], kFieldLeft, row(4), 4240, 300);
  Place(w[P::TestConnectionButton], kLabelLeft, row(5) + 60, 1800, 390).caption =
      Translated("Preferences", "&Test connection");
  // Just below the button and down to the page's foot: a translated reason with
  // libcurl's words after it takes four lines.
  Control& answer = Place(w[P::ConnectionAnswer], kLabelLeft, row(5) + 510, 5490, 900);
  answer.transparent = true;
  Place(w[P::MailAdminNote], 2100, row(5) + 60, 3540, 630).transparent = true;
}

}  // namespace

Window MakePrefsWindow() {
  using P = PrefsControl;
  Window w = FromTable<P>(WindowId::Prefs, "PrefsWindow");
  w.caption = Translated("Preferences", "Preferences");
  // Below the row of page tabs ("General", "Mail"), which the screen draws above the pages.
  Size(w, 7260, 4755, 7170, 4350);
  Place(w[P::AutoFillFrame], 75, 450, 5790, 2790).caption = Translated("Preferences", "Auto Data Fill");
  Place(w[P::AutoFillList], 150, 1575, 5490, 1035);
  Place(w[P::FieldNameBox], 150, 525, 2640, 300);
  Place(w[P::FieldValueBox], 2925, 525, 2715, 300);
  for (auto [id, caption, left] :
       {std::tuple{P::AddButton, Translated("Preferences", "Add"), 450.0},
        std::tuple{P::RemoveButton, Translated("Preferences", "Remove"), 2100.0},
        std::tuple{P::ReplaceButton, Translated("Preferences", "Replace"), 3750.0}})
    Place(w[id], left, 1050, 1590, 390).caption = caption;
  Control& label1 = Place(w[P::FieldNameLabel], 225, 300, 1290, 240);
  label1.caption = Translated("Preferences", "Find This Field");
  label1.transparent = true;
  Control& label2 = Place(w[P::FieldValueLabel], 3000, 300, 2190, 240);
  label2.caption = Translated("Preferences", "Fill With This Value");
  label2.transparent = true;
  Place(w[P::FontFrame], 75, 3300, 5790, 765).caption = Translated("Preferences", "Default Font Size");
  // Wide enough for the entry that names no size.
  Control& sizes = Place(w[P::FontSizeList], 225, 300, 2865, 315);
  sizes.items = {Translated("Preferences", kDesktopFontSizeEntry.data())};
  for (int points = 6; points <= 24; ++points) sizes.items.push_back(std::to_string(points));
  Place(w[P::OkButton], 6000, 450, 1065, 390).caption = Translated("Preferences", "OK");
  Place(w[P::CancelButton], 6000, 930, 1065, 390).caption = Translated("Preferences", "Cancel");
  PlaceMailPage(w);
  return w;
}

Window MakeAboutWindow() {
  using A = AboutControl;
  Window w = FromTable<A>(WindowId::About, "AboutWindow");
  w.caption = Translated("About", "About");
  Size(w, 5820, 3150, 5730, 2745);
  Place(w[A::OkButton], 4680, 120, 975, 375).caption = Translated("About", "OK");
  Place(w[A::InfoPanel], 120, 120, 4455, 2535);
  auto label = [&](A id, double l, double t, double wd, double h) -> Control& {
    Control& c = Place(w[id], l, t, wd, h);
    c.caption = c.name;  // placeholder, replaced on load
    c.transparent = true;
    return c;
  };
  Control& product = label(A::ProductName, 120, 0, 2895, 375);
  product.fontName = "Haettenschweiler";
  product.fontSize = 18;
  // As wide as the room left of the icon: the copyright line is shown whole.
  label(A::LegalCopyright, 105, 405, 3480, 255);
  label(A::FileDescription, 120, 675, 2895, 735);
  label(A::Version, 3480, 840, 735, 255).centred = true;
  Place(w[A::Icon], 3600, 240, 615, 615);
  Place(w[A::Divider], 120, 1440, 4200, 0);
  Control& comment = label(A::Comment, 120, 1560, 4215, 855);
  comment.fontName = "Small Fonts";
  comment.fontSize = 6.75;
  comment.caption.clear();
  return w;
}

}  // namespace qv
