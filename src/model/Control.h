#pragma once
// A control of a window model: the plain state that the routines read and set.
// The Qt layer makes one widget per control and keeps the two in step.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/FieldRule.h"

namespace qv {

enum class ControlKind {
  Label,
  TextBox,  // single-line, or multi-line when `multiLine`
  Frame,
  CommandButton,
  OptionButton,  // value: -1 chosen, 0 not
  CheckBox,      // value: 1 ticked, 0 clear
  ComboBox,      // `editable`: typing allowed (drop-down combo) or choice only
  ListBox,
  PictureBox,
  Image,
  Line,
  StatusBar,
  ProgressBar,   // value, minimum, maximum
  CommonDialog,  // invisible service controls
  MailMessage,
  MailSession,
  Menu,  // a "-" caption is a separator; `parent` is the top-level menu
};

// A colour the design gives a control.
struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The window edges a control follows as the window is resized, and its distances
// from them in pixels, taken when the window is first laid out: a button keeps
// its distance from the edge, anything else grows with it.
struct EdgeAnchor {
  bool bottom = false, right = false;
  bool recorded = false;  // the distances below are taken
  double fromBottom = 0, fromRight = 0;
  bool Follows() const { return bottom || right; }
};

// A file attached to the form: the name it is mailed under (never a path), its
// size in bytes and its SHA-256, which also names its copy in the state folder.
struct AttachedFile {
  std::string name;
  uint64_t size = 0;
  std::string sha256;  // lower-case hex
  bool operator==(const AttachedFile&) const = default;
};

struct Control {
  ControlKind kind = ControlKind::Label;
  std::string name;
  int index = 0;    // place in the window's control order
  int parent = -1;  // containing frame or picture box (or top menu), -1: the window

  bool visible = true;
  bool enabled = true;
  std::string caption;
  std::string text;
  int value = 0;
  int minimum = 0;
  int maximum = 100;
  std::vector<std::string> items;   // combo and list boxes
  int listIndex = -1;               // chosen entry, -1: none
  bool required = false;            // a field the page marks required: it may not be left blank
  FieldRule rule;                   // text fields: what the page asks of a value typed in
  std::vector<AttachedFile> files;  // the attachment list: the files it holds, as `items` shows them
  std::string placeholder;          // text boxes: shown greyed while the box is empty
  std::string hint;                 // fields: a line of help the page gives, shown beneath the field
  std::string problem;              // fields, and the frame of options or boxes: what "Next >" found
                                    // wrong, shown at the control until the user mends it
  // What a caption and entries read in the form's plain keys where the page shows
  // them in the user's language (F2LABEL1[de]): the mail and the data carry these,
  // so the desk reads one language. None: what is shown is the plain words.
  struct PlainWords {
    std::optional<std::string> caption;
    std::optional<std::vector<std::string>> items;
  } plain;
  EdgeAnchor anchor;

  // Place in the container (the window's client area or the frame), in pixels.
  // Whole pixels, except across a window with a scale of its own (Window::scaleX),
  // whose controls may stand between two pixels: the screen takes the nearest.
  double left = 0, top = 0, width = 0, height = 0;

  double fontSize = 8;
  std::string fontName;
  int maxLength = 0;             // text boxes and editable combo boxes, 0: no limit
  bool multiLine = false;        // text boxes
  bool editable = false;         // combo boxes
  std::string picture;           // picture path; empty: the built-in or none
  std::string shortcut;          // menus: "Ctrl+N", "F12", "Del"
  std::string menuAfter;         // menu items added later: the item they are shown after
  std::optional<Rgb> backColor;  // none: the palette's
  std::optional<Rgb> foreColor;
  bool transparent = false;
  bool centred = false;  // labels: text centred

  const std::string& PlainCaption() const { return plain.caption ? *plain.caption : caption; }
  const std::vector<std::string>& PlainItems() const { return plain.items ? *plain.items : items; }

  bool HasCaption() const;
  bool HasText() const;
  bool HasValue() const;
  bool HasItems() const;
  bool HasFont() const;
  bool HasVisibility() const;  // menu items and service controls have none to speak of
};

}  // namespace qv
