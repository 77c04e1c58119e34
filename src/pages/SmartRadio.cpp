// RecordChoice: the option chosen on a recording page, for the skip rule.
#include "model/FormSession.h"
#include "model/WindowModels.h"
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"

namespace qv {

void RecordChoice(FormView view) {
  using namespace pages;
  if (ToUpper(PageScriptValue(view, "SMARTRADIO")) != "RECORD") return;
  Window& w = view.windows.mainWindow;
  for (int k = 1; k <= 6; ++k)
    if (w[RadioField(k)].value != 0) view.form.recordedChoice = static_cast<int16_t>(k);
}

}  // namespace qv
