#pragma once
// The user's languages as the C library would pick its messages, and the language
// tags a form script's translated keys carry ("I2[de]").
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Whether a text is a language tag: a primary language of 2 or 3 letters, then
// subtags of letters or digits after "-" ("de", "de-CH", "pt-BR", "zh-Hant-TW").
bool IsLanguageTag(std::string_view tag);

// The tags a locale name stands for, best first: "de_CH.UTF-8@euro" gives de-CH
// and de. The C and POSIX locales, and names that are no locale, give none.
std::vector<std::string> LocaleLanguages(std::string_view localeName);

// The languages of the user's messages from the environment, best first and each
// once: the locale of messages (LC_ALL, else LC_MESSAGES, else LANG) and, unless
// that locale is C or POSIX, the list in LANGUAGE ahead of it. Empty under C.
std::vector<std::string> UserLanguages();

}  // namespace qv
