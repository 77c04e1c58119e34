#pragma once
// Pieces shared by the page engine's routines: the page's own script keys and
// the field groups of the main window.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ControlTable.h"
#include "platform/Profile.h"
#include "store/Script.h"

namespace qv {
struct FormSession;
struct RuleContext;
struct WindowModels;
struct Window;
struct Control;
}  // namespace qv

namespace qv::pages {

// A key of the active form script, as GetScriptValue gives it.
std::string ScriptValue(FormFiles files, std::string_view key);

// Holds the cached form script while one page step runs: a step looks up a dozen
// keys (and the skip rule one for every page passed), all from the script as the
// step found it.
using ScriptScope = ScriptHold;

// The script key "F<page>" + suffix of the page shown ("FIELD", "SWITCH", ...).
std::string PageScriptValue(FormFiles files, std::string_view suffix);

// A key of the page shown as the form shows it, in the user's language where the
// script gives one (ShownScriptValue).
std::string ShownPageScriptValue(FormFiles files, std::string_view suffix);

// Sets what a caption shows and, where that is a translation, its plain words.
void SetCaption(Control& c, std::string shown, std::string plain);
// The main window's caption: the form's title, shown in the user's language.
void ShowFormTitle(FormFiles files, Window& main);
// Instruction text n as shown.
std::string ShownInstruction(FormFiles files, int page);

// The field kind of the page shown (first item of F<n>FIELD) in upper case.
std::string PageKind(FormFiles files);

// The frame that shows a field kind (XSCROLL for SCROLL, the attachment list's
// for FILES); nothing for anything else.
std::optional<MainControl> FrameOfKind(std::string_view upperKind);

// The switch and label items of a page in slots 1 to 6 (slot 0 stays empty), as
// ShowPageFields reads them: both lists end at their first item that repeats the
// one before it, and the label list ends the collection too, keeping the switch
// item it stopped at. Slots the collection does not come to stay empty.
struct FieldSlots {
  std::array<std::string, 7> switches, labels;
};
FieldSlots CollectFieldSlots(std::string_view switchList, std::string_view labelList);

// A switch item names a control only when written exactly "1" to "6"; else 0.
int ControlNumber(std::string_view item);

// Clears the required marks of the text fields and the notes field.
void ClearRequiredMarks(WindowModels& windows);

// What storing the page shown writes, unchecked: its values under "Page <n>" and
// what the mailed form says of them under "Email Section <n>", each key once. A
// typed field's value is kept in its plain form, read in the locale `context`
// (the C library's locale when not given).
std::vector<ProfileEdit> PageEdits(const FormSession& form, const WindowModels& windows);
std::vector<ProfileEdit> PageEdits(const FormSession& form, const WindowModels& windows,
                                   const RuleContext& context);

}  // namespace qv::pages
