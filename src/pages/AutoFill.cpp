// Auto-fill: empty text fields take the value of the Preferences entry whose
// label matches the field's label.
#include <optional>

#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "shell/Prefs.h"
#include "store/Scratch.h"
#include "store/Script.h"

namespace qv {

void AutoFillFields(Program& program) {
  using namespace pages;
  Window& w = program.mainWindow;
  // A field stored empty was emptied by the user: filling it again would bring back
  // a value they deleted. Only a field never stored on this page is filled.
  // The page's section is read when a field is found empty, and then once.
  const std::string page = std::to_string(program.currentPage);
  std::optional<ScratchSection> store;
  for (int k = 1; k <= 6; ++k) {
    Control& field = w[EditField(k)];
    if (!TrimBlanks(field.text).empty()) continue;
    if (!store) store = ScratchSection::Load(program, "Page " + page);
    if (store->Has("Page" + page + "." + std::to_string(field.index))) continue;
    field.text = AutoFillValue(program, w[LabelOf(EditField(k))].caption);
  }
}

std::string AutoFillValue(Program& program, std::string_view label) {
  EnsurePrefsLoaded(program);
  const std::string wanted = TrimBlanks(label);
  for (const std::string& entry : program.prefsWindow[PrefsControl::AutoFillList].items)
    if (TrimBlanks(ListItem(entry, 1)) == wanted) return TrimBlanks(ListItem(entry, 2));
  return {};
}

}  // namespace qv
