// Auto-fill: empty text fields take the value of the Preferences entry whose
// label matches the field's label.
#include <optional>

#include "model/FormSession.h"
#include "model/RunSetup.h"
#include "model/WindowModels.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "shell/Prefs.h"
#include "store/Scratch.h"
#include "store/Script.h"
#include "store/StoreKeys.h"

namespace qv {

void AutoFillFields(FormView view) {
  using namespace pages;
  Window& w = view.windows.mainWindow;
  // A field stored empty was emptied by the user: filling it again would bring back
  // a value they deleted. Only a field never stored on this page is filled.
  // The page's section is read when a field is found empty, and then once.
  const int page = view.form.currentPage;
  std::optional<ScratchSection> store;
  for (int k = 1; k <= 6; ++k) {
    Control& field = w[EditField(k)];
    if (!TrimBlanks(field.text).empty()) continue;
    if (!store) store = ScratchSection::Load(view, storekeys::PageSection(page));
    if (store->Has(storekeys::ValueKey({page, field.index}))) continue;
    // A label shown in the user's language takes its entry, else the entry of the
    // plain label, which the same user's other forms may share.
    const Control& label = w[LabelOf(EditField(k))];
    field.text = AutoFillValue(view.run, label.caption);
    if (field.text.empty() && label.plain.caption) field.text = AutoFillValue(view.run, *label.plain.caption);
  }
}

std::string AutoFillValue(RunSetup& run, std::string_view label) {
  const std::string wanted = TrimBlanks(label);
  for (const std::string& entry : AutoFillEntries(run))
    if (TrimBlanks(ListItem(entry, 1)) == wanted) return TrimBlanks(ListItem(entry, 2));
  return {};
}

}  // namespace qv
