#include "qt/QtInternal.h"

namespace qv::qt {

// Multi-line text boxes keep their lines the Windows way, CR LF, in the model.
QString ToScreenText(const std::string& text) {
  QString s = Q(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}
std::string ToModelText(QString s) {
  s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return s.toStdString();
}

QWidget* PlacedWidget(QWidget* w) {
  if (!w) return w;
  auto* placed = w->property("qvPlaced").value<QWidget*>();
  return placed ? placed : w;
}

QRect ControlRect(const Control& c) {
  const int height = c.kind == ControlKind::Line ? 2 : WholePixels(c.height);
  return QRect(WholePixels(c.left), WholePixels(c.top), WholePixels(c.width), height);
}

}  // namespace qv::qt
