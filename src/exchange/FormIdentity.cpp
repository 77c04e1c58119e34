#include "exchange/FormIdentity.h"

#include <cstdint>
#include <cstdio>

#include "model/Services.h"
#include "platform/FileOps.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/Script.h"

namespace qv {
namespace {

constexpr std::string_view kFormSection = "Form";

// The name of a section header line ("[ Script ]" is Script), or nothing for
// any other line.
std::optional<std::string> HeaderName(std::string_view line) {
  const size_t open = line.find_first_not_of(" \t");
  if (open == std::string_view::npos || line[open] != '[') return std::nullopt;
  const size_t close = line.find(']', open);
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(open + 1, close - open - 1));
}

// Calls `line` for each line of the text with whether it lies in the named section
// (its header included).
template <class OnLine>
void ForEachLineIn(std::string_view text, std::string_view section, OnLine line) {
  bool inside = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view whole = text.substr(start, end - start);
    if (std::optional<std::string> name = HeaderName(whole)) inside = ToUpper(*name) == ToUpper(section);
    line(whole, inside);
    start = end;
  }
}

// FNV-1a: the same from run to run and machine to machine.
std::string Hash(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace

std::optional<FormIdentity> IdentityOfActiveForm(FormFiles files) {
  FormIdentity identity;
  identity.id = GetScriptValue(files, "FormId");
  if (identity.id.empty()) return std::nullopt;
  identity.title = GetScriptValue(files, "FormTitle");
  // Only the Script section counts: the settings file that holds the default
  // form changes with the user's preferences, the form does not.
  std::string bytes;
  (void)ReadWholeFile(ActiveScriptFile(files), bytes);
  std::string script;
  ForEachLineIn(bytes, "Script", [&](std::string_view line, bool inside) {
    if (inside) script += line;
  });
  identity.version = Hash(script);
  return identity;
}

std::optional<FormIdentity> IdentityInDataFile(std::string_view dataFileText) {
  const ProfileSnapshot data = ProfileSnapshot::Parse(dataFileText);
  auto read = [&](std::string_view key) { return TrimBlanks(data.Lookup(kFormSection, key).value_or("")); };
  FormIdentity identity{read("Id"), read("Version"), read("Title")};
  if (identity.id.empty()) return std::nullopt;
  return identity;
}

std::string WithFormIdentity(std::string_view storeText, const std::optional<FormIdentity>& identity) {
  std::string text;
  text.reserve(storeText.size() + 128);
  ForEachLineIn(storeText, kFormSection, [&](std::string_view line, bool inside) {
    if (!inside) text += line;
  });
  if (!identity) return text;
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text += "[Form]\r\nId=" + identity->id + "\r\nVersion=" + identity->version +
          "\r\nTitle=" + identity->title + "\r\n";
  return text;
}

bool MayImportIntoThisForm(FormFiles files, Services& services, std::string_view dataFileText) {
  const std::optional<FormIdentity> saved = IdentityInDataFile(dataFileText);
  if (!saved) return true;
  const std::optional<FormIdentity> active = IdentityOfActiveForm(files);
  if (active && active->id == saved->id) return true;
  const std::string title = saved->title.empty() ? saved->id : saved->title;
  return services.ui &&
         services.ui->AskYesNo("This data file was saved from the form " + title + ". Import it anyway?");
}

}  // namespace qv
