#pragma once
// What a screen reader announces for each control of a window.
#include <QString>

#include "qt/BoundWindows.h"

namespace qv::qt {

// Gives every widget of the window the name and description its model calls for,
// and every field's label the field as its buddy.
void SyncAccessibleNames(BoundWindow& bw, Window& model);

// Strips the access-key marks: "&Fresh Form" -> "Fresh Form", "&&" -> "&".
QString WithoutAccessKeys(const QString& caption);

}  // namespace qv::qt
