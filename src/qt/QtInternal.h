#pragma once
// What the files of the Qt layer share: the unit the models measure in and the
// conversions between the models' values and the screen's.
#include <QRect>
#include <QString>
#include <QWidget>
#include <cmath>
#include <string>

#include "model/Window.h"

namespace qv::qt {

constexpr double kTwipsPerPixel = 15.0;

inline int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Multi-line text boxes keep their lines as CR LF in the model, as LF on the screen.
QString ToScreenText(const std::string& text);
std::string ToModelText(QString s);

// The widget that stands in the control's place: the control's own, or the one
// around it that places it (the instruction's scroll area).
QWidget* PlacedWidget(QWidget* w);

// Where a control stands in its window, in pixels.
QRect ControlRect(const Window& model, const Control& c);

}  // namespace qv::qt
