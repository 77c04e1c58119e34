#pragma once
// What the main window shows at a field beside the field itself: a note beneath it
// (the form's hint, or what "Next >" found wrong with it) and, around a field with a
// problem, a frame in the colour problems are marked in. The model says what they
// show; these widgets are the Qt layer's own, made when a field first needs one.
#include <QColor>
#include <QPalette>

#include "qt/BoundWindows.h"

namespace qv::qt {

// The colour that problems and required marks are drawn in: a red that reads at
// 4.5:1 or better against the window's background of `palette`, light or dark.
QColor ErrorColour(const QPalette& palette);
// The colour of a field's hint: the palette's placeholder colour where it reads at
// 4.5:1 against the window's background, else the text colour softened that far.
QColor HintColour(const QPalette& palette);
// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The room a field's note takes beneath a field shown in `fieldFont`: its most lines
// and the gap above them.
int NoteLinesHeight(const QFont& fieldFont);

// Brings the notes and problem frames of the main window's fields in step with the model.
void SyncFieldNotes(BoundWindow& bw, const Window& model);

}  // namespace qv::qt
