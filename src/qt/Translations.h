#pragma once
// The windows in the user's language: the program's own translation and Qt's,
// chosen by the languages of the user's messages (as the C library picks them),
// and the user's formats for a date shown on the screen.
#include <QString>
#include <QStringList>

namespace qv::qt {

// Where the program's translations are looked for, best first: a translations
// folder beside the program (a build or a portable copy), then an installed
// copy's share/quorvane/translations.
QStringList TranslationFolders(const QString& programFolder);

// Loads and installs the translations for the user's languages, and hands the
// core its translator; to be called before the window models are made. Returns
// the language chosen ("de"), empty when the windows stay English.
QString UseUserLanguage(const QString& programFolder);

}  // namespace qv::qt
