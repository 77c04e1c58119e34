#pragma once
// The words the program shows, in the user's language. The core wraps each text
// it puts on the screen in Translated(context, source); the window layer installs
// a translator at its start. Without one (the commands without a window, the
// core's tests) every text stays as written, in English. A text that goes into
// the mail, the form text, a data file, the store or the settings file is never
// wrapped.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Marks a literal kept in a constant for the translation tools, which find the
// texts by their calls; the constant is translated where it is shown.
#define QV_TEXT(context, source) source

namespace qv {

using TranslateFunction = std::string (*)(const char* context, const char* source);
// A date in the general format the store and the mail carry ("12/17/26 13:45:00"),
// as the user's locale writes a short date and time.
using ShownDateFunction = std::string (*)(const std::string& generalDate);

// A number as the user's locale writes it, with that many decimals (-1: as few as
// it needs), "2,5" where the locale's decimal point is a comma.
using ShownNumberFunction = std::string (*)(double value, int decimals);

// Installs the translator and the date format the screen uses; null puts the
// written English (and the general date) back.
void InstallTranslator(TranslateFunction translate, ShownDateFunction shownDate);
// Installs the number format the screen uses; null puts the C locale's back.
void InstallNumberFormat(ShownNumberFunction shownNumber);

// The translation of `source`, a literal of the code, or `source` itself.
std::string Translated(const char* context, const char* source);

// A message template with its parts put in: %1 to %9 stand for the parts in
// order, in one pass, so a part that holds "%2" stays as it is. A translation
// may order the parts as its language needs.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> parts);
// The same, for parts gathered at run time.
std::string FilledFrom(std::string_view pattern, const std::vector<std::string>& parts);

// A stored general date as the screen shows it.
std::string ShownDate(const std::string& generalDate);

// A number as the screen shows it; what is stored or sent keeps the C locale's
// "2.5".
std::string ShownNumber(double value, int decimals);

}  // namespace qv
