/*
 * Ties data files to the form they came from. On export, the active form's identity is read from
 * its script and written by WithFormIdentity as the file's last section; on import, that section
 * is read back and its id compared with the active form's.
 */
#include "exchange/FormIdentity.h"

#include "model/Services.h"
#include "platform/FileOps.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/Script.h"
#include "store/SectionLines.h"
#include "platform/Translate.h"

namespace qv {
namespace {

constexpr std::string_view kFormSection = "Form";

}  // namespace

std::optional<FormIdentity> IdentityOfActiveForm(FormFiles files) {
  FormIdentity identity;
  identity.id = GetScriptValue(files, "FormId");
  if (identity.id.empty()) return std::nullopt;
  identity.title = GetScriptValue(files, "FormTitle");
  identity.version = ScriptVersion(files);
  return identity;
}

std::optional<FormIdentity> IdentityInDataFile(std::string_view dataFileText) {
  const ProfileSnapshot data = ProfileSnapshot::Parse(dataFileText);
  auto read = [&](std::string_view key) { return TrimBlanks(data.Lookup(kFormSection, key).value_or("")); };
  FormIdentity identity{read("Id"), read("Version"), read("Title")};
  // Blanks are trimmed first, so an Id of blanks alone counts as no identity.
  if (identity.id.empty()) return std::nullopt;
  return identity;
}

std::string WithFormIdentity(std::string_view storeText, const std::optional<FormIdentity>& identity) {
  std::string text;
  text.reserve(storeText.size() + 128);
  // Dropping the old section first keeps an exported, imported and re-exported store from
  // gathering two.
  ForEachLineIn(storeText, kFormSection, [&](std::string_view line, bool inside) {
    if (!inside) text += line;
  });
  if (!identity) return text;
  // Without this line break, the header would run on from an unfinished last line.
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text += "[Form]\r\nId=" + identity->id + "\r\nVersion=" + identity->version +
          "\r\nTitle=" + identity->title + "\r\n";
  return text;
}

bool MayImportIntoThisForm(FormFiles files, Services& services, std::string_view dataFileText) {
  const std::optional<FormIdentity> saved = IdentityInDataFile(dataFileText);
  if (!saved) return true;
  const std::optional<FormIdentity> active = IdentityOfActiveForm(files);
  // Only ids are compared: another version of the same form imports without a question.
  if (active && active->id == saved->id) return true;
  const std::string title = saved->title.empty() ? saved->id : saved->title;
  // With no user interface to ask, the answer is no.
  return services.ui &&
         services.ui->AskYesNo(
             Filled(Translated("Message", "This data file was saved from the form %1. Import it anyway?"),
                    {title}),
             EnterAnswers::No);
}

}  // namespace qv
