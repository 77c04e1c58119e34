#pragma once
// The application's style: the one Qt picked for this desktop, with the few icons
// whose stock reading makes Qt load every image plugin it has read by format instead.
// Every menu bar asks for one of them when it is made.

namespace qv::qt {

// Wraps the application's current style; call once QApplication exists, before any
// window is made.
void UseProgramStyle();

}  // namespace qv::qt
