// RecordChoice: the option chosen on a recording page, for the skip rule.
#include "pages/PageParts.h"
#include "pages/Pages.h"
#include "platform/Text.h"

namespace qv {

void RecordChoice(Program& program) {
  using namespace pages;
  if (ToUpper(PageScriptValue(program, "SMARTRADIO")) != "RECORD") return;
  Window& w = program.mainWindow;
  for (int k = 1; k <= 6; ++k)
    if (w[RadioField(k)].value != 0) program.recordedChoice = static_cast<int16_t>(k);
}

}  // namespace qv
