#include "qt/Translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Language.h"
#include "platform/Translate.h"

namespace qv::qt {
namespace {

// The locale that dates are shown in; none under C and POSIX, whose own short
// form (12/17/26) reads differently in every country: those are shown ISO 8601.
std::unique_ptr<QLocale>& TimeLocale() {
  static std::unique_ptr<QLocale> locale;
  return locale;
}

// The locale numbers are shown in; none under C and POSIX.
std::unique_ptr<QLocale>& NumberLocale() {
  static std::unique_ptr<QLocale> locale;
  return locale;
}

std::string ShowNumberWithQt(double value, int decimals) {
  const std::unique_ptr<QLocale>& locale = NumberLocale();
  if (!locale) return {};
  return (decimals < 0 ? locale->toString(value, 'g', QLocale::FloatingPointShortest)
                       : locale->toString(value, 'f', decimals))
      .toStdString();
}

std::string TranslateWithQt(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

std::string ShowDateWithQt(const std::string& generalDate) {
  QDateTime when =
      QDateTime::fromString(QString::fromStdString(generalDate), QStringLiteral("MM/dd/yy HH:mm:ss"));
  if (!when.isValid()) return {};  // written by an older copy under another locale: shown as stored
  if (when.date().year() < 1970) when = when.addYears(100);  // two-digit years are this century's
  const std::unique_ptr<QLocale>& locale = TimeLocale();
  if (!locale) return when.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  // The locale's short form, with the whole year as the date fields show it.
  QString format = locale->dateTimeFormat(QLocale::ShortFormat);
  if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return locale->toString(when, format).toStdString();
}

// The locale of a category, as the C library reads it: LC_ALL, else the category's
// own variable (LC_TIME, LC_NUMERIC), else LANG; without codeset and modifier.
QString LocaleNameOf(const char* category) {
  for (const char* name : {"LC_ALL", category, "LANG"})
    if (const char* value = std::getenv(name); value && *value)
      return QString::fromLocal8Bit(value).section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  return {};
}

std::unique_ptr<QLocale> LocaleOf(const char* category) {
  const QString name = LocaleNameOf(category);
  if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")) return nullptr;
  return std::make_unique<QLocale>(name);
}

QTranslator& OwnTranslator() {
  static QTranslator translator;
  return translator;
}
QTranslator& QtTranslator() {
  static QTranslator translator;
  return translator;
}

}  // namespace

QStringList TranslationFolders(const QString& programFolder) {
  const QDir folder(programFolder);
  return {folder.filePath(QStringLiteral("translations")),
          QDir::cleanPath(folder.filePath(QStringLiteral("../share/quorvane/translations")))};
}

QString UseUserLanguage(const QString& programFolder) {
  QCoreApplication::removeTranslator(&OwnTranslator());
  QCoreApplication::removeTranslator(&QtTranslator());
  InstallTranslator(nullptr, nullptr);
  InstallNumberFormat(nullptr);
  TimeLocale() = LocaleOf("LC_TIME");
  NumberLocale() = LocaleOf("LC_NUMERIC");
  InstallNumberFormat(&ShowNumberWithQt);

  // English is the language the program is written in: it needs no file.
  for (const std::string& tag : UserLanguages()) {
    QString name = QString::fromStdString(tag).replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name == QLatin1String("en") || name.startsWith(QLatin1String("en_"))) break;
    for (const QString& folder : TranslationFolders(programFolder)) {
      if (!OwnTranslator().load(QStringLiteral("quorvane_") + name, folder)) continue;
      QCoreApplication::installTranslator(&OwnTranslator());
      // Qt's own words (the buttons of its dialogs) come with Qt; without them the
      // program's words are still shown translated.
      if (QtTranslator().load(QStringLiteral("qtbase_") + name,
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&QtTranslator());
      InstallTranslator(&TranslateWithQt, &ShowDateWithQt);
      return name;
    }
  }
  // Dates follow the locale (ISO 8601 under C) even where no translation was found.
  InstallTranslator(&TranslateWithQt, &ShowDateWithQt);
  return {};
}

}  // namespace qv::qt
