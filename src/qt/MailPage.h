#pragma once
// The two pages of the Preferences dialog on the screen: a row of tabs above them
// ("General", "Mail"), which follows the page the model shows and tells the core
// when the user picks the other, and the Mail page's lists, whose choice the core
// hears of at once.
#include "qt/BoundWindows.h"

namespace qv::qt {

class InputRouter;

// Adds the tabs to the dialog made from its model and connects them.
void BuildPrefsPages(BoundWindows& windows, BoundWindow& bw, InputRouter& input);
// Shows the tab of the page the model shows.
void SyncPrefsPages(BoundWindow& bw, const Window& model);

}  // namespace qv::qt
