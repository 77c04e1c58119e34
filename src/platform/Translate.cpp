/*
 * Turns texts, dates and numbers into what the user reads, by calling functions held in three
 * process-wide atomics. A slot left null, or a function that returns an empty string, falls back
 * to the source text, the general date or printf formatting. Filled and FilledFrom use none of
 * that state; they share one template scan.
 */
#include "platform/Translate.h"

#include <atomic>
#include <cstdio>

namespace qv {
namespace {

// Read on the window's thread and, for a status text, on a worker's: installed
// once before any window is built.
std::atomic<TranslateFunction> installedTranslate{nullptr};
std::atomic<ShownDateFunction> installedShownDate{nullptr};
std::atomic<ShownNumberFunction> installedShownNumber{nullptr};

}  // namespace

void InstallTranslator(TranslateFunction translate, ShownDateFunction shownDate) {
  installedTranslate = translate;
  installedShownDate = shownDate;
}

void InstallNumberFormat(ShownNumberFunction shownNumber) { installedShownNumber = shownNumber; }

std::string Translated(const char* context, const char* source) {
  // Loaded once into a local, so the null test and the call see the same pointer even if another
  // thread installs a new one in between.
  const TranslateFunction translate = installedTranslate;
  if (!translate) return source;
  std::string text = translate(context, source);
  return text.empty() ? std::string(source) : text;
}

namespace {

template <typename Parts>
std::string FillParts(std::string_view pattern, const Parts& parts) {
  std::string out;
  out.reserve(pattern.size() + 64);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t n = static_cast<size_t>(pattern[i + 1] - '1');
      // A digit beyond the parts given is no mark: with two parts, "%3" comes out as "%3".
      if (n < parts.size()) {
        // Reached through begin() because an initializer_list has no operator[]. With parts "a"
        // and "b", "%2 of %1" gives "b of a", and "%12" gives "a2", since one digit is read.
        out += *(parts.begin() + n);
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace

std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> parts) {
  return FillParts(pattern, parts);
}

std::string FilledFrom(std::string_view pattern, const std::vector<std::string>& parts) {
  return FillParts(pattern, parts);
}

std::string ShownDate(const std::string& generalDate) {
  const ShownDateFunction shown = installedShownDate;
  if (!shown) return generalDate;
  std::string text = shown(generalDate);
  return text.empty() ? generalDate : text;
}

std::string ShownNumber(double value, int decimals) {
  if (const ShownNumberFunction shown = installedShownNumber)
    if (std::string text = shown(value, decimals); !text.empty()) return text;
  char text[64];
  // For 2.5, a negative count gives "2.5" and a count of 2 gives "2.50".
  if (decimals < 0)
    std::snprintf(text, sizeof text, "%g", value);
  else
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace qv
