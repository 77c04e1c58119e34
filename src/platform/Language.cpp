/*
 * Turns the locale environment variables into an ordered list of language tags. UserLanguages
 * picks one locale, LocaleLanguages expands it from most to least specific, and IsLanguageTag
 * turns away names of another form. Nothing is cached, so each call reads the environment again.
 */
#include "platform/Language.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

bool Letters(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}
bool Alphanumeric(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // Unset and empty read alike, so an empty LC_ALL falls through to the next variable.
  return v ? v : "";
}

void AddOnce(std::vector<std::string>& to, std::vector<std::string> tags) {
  for (std::string& t : tags)
    if (std::find(to.begin(), to.end(), t) == to.end()) to.push_back(std::move(t));
}

}  // namespace

bool IsLanguageTag(std::string_view tag) {
  size_t dash = tag.find('-');
  std::string_view primary = tag.substr(0, dash);
  // The size test also refuses an empty primary, which Letters alone would accept.
  if (primary.size() < 2 || primary.size() > 3 || !Letters(primary)) return false;
  while (dash != std::string_view::npos) {
    tag.remove_prefix(dash + 1);
    dash = tag.find('-');
    std::string_view sub = tag.substr(0, dash);
    if (sub.empty() || sub.size() > 8 || !Alphanumeric(sub)) return false;
  }
  return true;
}

std::vector<std::string> LocaleLanguages(std::string_view localeName) {
  // language[_territory][.codeset][@modifier]
  std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return {};
  std::string tag(name);
  std::replace(tag.begin(), tag.end(), '_', '-');
  if (!IsLanguageTag(tag)) return {};
  std::vector<std::string> tags;
  // For "de-CH" the cut is at 5, then 2, giving "de-CH" and "de".
  for (size_t dash = tag.size(); dash != std::string::npos; dash = tag.rfind('-', dash - 1)) {
    tags.push_back(tag.substr(0, dash));
    if (dash == 0) break;
  }
  return tags;
}

std::vector<std::string> UserLanguages() {
  std::string locale = Env("LC_ALL");
  if (locale.empty()) locale = Env("LC_MESSAGES");
  if (locale.empty()) locale = Env("LANG");
  const std::vector<std::string> own = LocaleLanguages(locale);
  if (own.empty()) return {};  // the C library reads no LANGUAGE under C
  std::vector<std::string> tags;
  const std::string list = Env("LANGUAGE");
  // An empty list still makes one pass, whose empty entry yields no tags.
  for (size_t start = 0; start <= list.size();) {
    size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    AddOnce(tags, LocaleLanguages(std::string_view(list).substr(start, colon - start)));
    start = colon + 1;
  }
  // Earlier places win: LANGUAGE "fr:de" with locale de_CH gives fr, de, de-CH.
  AddOnce(tags, own);
  return tags;
}

}  // namespace qv
