#pragma once
// What the files of the Qt layer share: placing what the models measure, and
// the conversions between the models' texts and the screen's.
#include <QRect>
#include <QString>
#include <QWidget>
#include <cmath>
#include <string>

#include "model/Window.h"

namespace qv::qt {

// The models measure in pixels, some of them between two (a window's own scale,
// Window::scaleX); the screen takes the nearest whole one.
inline int WholePixels(double pixels) { return static_cast<int>(std::lround(pixels)); }

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Multi-line text boxes keep their lines as CR LF in the model, as LF on the screen.
QString ToScreenText(const std::string& text);
std::string ToModelText(QString s);

// The widget that stands in the control's place: the control's own, or the one
// around it that places it (the instruction's scroll area).
QWidget* PlacedWidget(QWidget* w);

// Where a control stands in its container (the client area or its frame), in whole pixels.
QRect ControlRect(const Control& c);

}  // namespace qv::qt
