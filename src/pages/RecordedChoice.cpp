// The choice a set of stored entries records, for entries that come from a file
// rather than from the user walking the pages.
#include "model/FormSession.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "store/Script.h"
#include "store/StoreKeys.h"

namespace qv {

void RestoreRecordedChoice(FormStore store) {
  const pages::ScriptScope script(store);
  const ScratchSnapshot stored = ScratchSnapshot::Load(store);
  store.form.recordedChoice = 0;
  // Walk forward from page 1 as Next does: pages the choice so far skips are passed
  // over, and each recording page walked through records the option stored for it.
  for (int page = 1; page <= store.form.pageCount; ++page) {
    if (page != 1 && page != store.form.pageCount && IsPageNumberSkipped(store, page)) continue;
    if (ToUpper(pages::ScriptValue(store, "F" + std::to_string(page) + "SMARTRADIO")) != "RECORD") continue;
    const ScratchSection section = stored.Section(storekeys::PageSection(page));
    for (int k = 1; k <= 6; ++k) {
      const int field = Index(RadioField(k));
      if (section.Read(storekeys::ValueKey({page, field})) == "True")
        store.form.recordedChoice = static_cast<int16_t>(k);
    }
  }
}

}  // namespace qv
