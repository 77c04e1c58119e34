#include "store/DefaultForm.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "model/RunSetup.h"
#include "platform/FileOps.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "store/SectionLines.h"
#include "store/Settings.h"

namespace qv {
namespace {

// Every edition of the bundled form (examples/QUORVANE.INI) as it was shipped,
// oldest first. Earlier versions copied the whole shipped file into each user's
// settings at the first start and kept no record of which edition it was; a copy
// that is one of these is a copy, not a form of the user's. When the bundled form
// changes, its new edition is added here (tests/store/DefaultFormTest.cpp fails
// until it is); none is ever removed.
constexpr std::array<std::string_view, 1> kShippedEditions = {
    "83b4a91695916646",  // 8327b29: the seven-page IT service request
};

// The text of a settings file as the profile reader sees it; empty when missing.
std::string SettingsText(const std::string& path) { return ProfileFileText(path); }

bool IsShippedEdition(std::string_view edition) {
  return std::find(kShippedEditions.begin(), kShippedEditions.end(), edition) != kShippedEditions.end();
}

}  // namespace

std::string FormEdition(std::string_view text) {
  if (ProfileSection::Find(text, "Script").Keys().empty()) return {};
  std::string lines;
  size_t kept = 0;  // the length of `lines` up to its last line that is not blank
  bool inside = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (std::optional<std::string> name = SectionHeaderName(line)) inside = ToUpper(*name) == "SCRIPT";
    if (!inside) continue;
    lines.append(line).push_back('\n');
    if (!TrimSpace(line).empty()) kept = lines.size();
  }
  lines.resize(kept);
  return HashHex(lines);
}

std::span<const std::string_view> ShippedFormEditions() { return kShippedEditions; }

DefaultForm ChooseDefaultForm(const ProgramFolders& folders, const std::string& programFolder) {
  const std::vector<SettingsFile> files = SettingsFiles(folders, programFolder);
  const std::string& user = files.front().path;
  if (folders.portable)
    return {SettingSource::User, user, "the settings file beside the program holds the default form", {}};

  const std::string userText = SettingsText(user);
  const std::string userEdition = FormEdition(userText);
  std::string shipped;
  for (const SettingsFile& file : files)
    if (file.source == SettingSource::Shipped) shipped = file.path;
  const std::string shippedEdition = FormEdition(SettingsText(shipped));
  const SettingsFile* admin = nullptr;
  std::string adminEdition;
  for (const SettingsFile& file : files)
    if (file.source == SettingSource::Administrator)
      if (adminEdition = FormEdition(SettingsText(file.path)); !adminEdition.empty()) {
        admin = &file;
        break;
      }

  DefaultForm form;
  std::string before;  // what the reason says of the user's file
  if (userEdition.empty()) {
    before = "the user's settings file holds no [Script] section of its own";
  } else {
    const std::string recorded = ProfileReadValue(ProfileSnapshot::Parse(userText).Lookup(
        setting::kCopiedFormEdition.section, setting::kCopiedFormEdition.name));
    const bool copy = userEdition == recorded || userEdition == shippedEdition ||
                      (admin && userEdition == adminEdition) || IsShippedEdition(userEdition);
    if (!copy) {
      form.source = SettingSource::User;
      form.file = user;
      form.reason = recorded.empty()
                        ? "the user's [Script] section is none of the forms Quorvane has shipped"
                        : "the user's [Script] section was changed after it was copied from the shipped form";
      return form;
    }
    form.unchangedCopy = userEdition;
    before = "the user's [Script] section is a copy of a shipped form, left unchanged";
  }
  if (admin) {
    form.source = SettingSource::Administrator;
    form.file = admin->path;
    form.reason = before + ", and the administrator's form stands in for the shipped one";
  } else if (shippedEdition.empty() && !userEdition.empty()) {
    // An installation that lost its shipped form still has the user's copy of it.
    form.source = SettingSource::User;
    form.file = user;
    form.reason = "the shipped form is missing, and the user's copy of it stands in";
  } else if (shipped.empty()) {
    form.source = SettingSource::User;
    form.file = user;
    form.reason = before + ", and there is no shipped form";
  } else {
    form.source = SettingSource::Shipped;
    form.file = shipped;
    form.reason = before + ", so the shipped form is read as it is now";
  }
  return form;
}

void SettleDefaultForm(RunSetup& run) {
  const DefaultForm form = ChooseDefaultForm(run.folders, run.programFolder);
  run.defaultForm = form.file;
  if (form.unchangedCopy.empty()) return;
  const std::string user = SettingsPath(run);
  if (!ProfileRead(user, setting::kCopiedFormEdition.section, setting::kCopiedFormEdition.name).empty())
    return;
  // Only a key of the Settings section is added: the copy itself stays as it is.
  // A file that cannot be written goes without the note; the editions above
  // still know the copy.
  (void)ProfileWrite(user, setting::kCopiedFormEdition.section, setting::kCopiedFormEdition.name,
                     form.unchangedCopy, FileKind::Settings);
}

std::string DefaultFormFile(const RunSetup& run) {
  return run.defaultForm.empty() ? SettingsPath(run) : run.defaultForm;
}

}  // namespace qv
