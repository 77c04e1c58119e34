#pragma once
// Long work (a mail conversation, a print job's hand-over) on a thread of its own,
// while the window's own events go on: it repaints, its menus open, and Cancel in
// the progress window can be pressed. The work sees no model and no widget.
#include <functional>

#include "platform/CancelToken.h"

namespace qv::qt {

// Returns once the task has ended; the window's events run meanwhile.
void RunOnWorkerThread(const std::function<void(CancelToken&)>& task, CancelToken& cancel);

}  // namespace qv::qt
