// Texts between the models and Qt: line breaks, access keys, file dialog filters.
#include "qt/QtUi.h"

#include <QStringList>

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

QString QtUi::WithoutAccessKeys(const QString& caption) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

QStringList QtUi::FileDialogFilters(const std::string& filter) {
  // The patterns are shown as written: the file dialog matches them in any
  // letter case, so "*.qvm" also lists FORM.QVM.
  QStringList parts = Q(filter).split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString p = pattern.trimmed();
      patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    out << parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  if (out.isEmpty()) out << QStringLiteral("All (*)");
  return out;
}

}  // namespace qv::qt
