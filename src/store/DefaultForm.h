#pragma once
// Which file's Script section is the default form. An installed program reads
// the form from the shipped settings file (or an administrator's that holds one),
// so that an updated form reaches every user; the user's own settings file holds
// their values. Users whose file is a full copy of a shipped one, as earlier
// versions made it at the first start, keep the copy while it is unchanged only
// as a copy: the shipped form is read. A copy the user changed is their own form,
// and is read. Nothing of the user's file is removed or rewritten.
#include <span>
#include <string>
#include <string_view>

#include "store/SettingsLayers.h"

namespace qv {

struct ProgramFolders;
struct RunSetup;

// The edition of the form a profile text's Script section holds: a hash of the
// section's lines without their line breaks, blank lines at its end left out (a
// section written after it may give its last line a break). Empty when the
// section is missing or holds no key.
std::string FormEdition(std::string_view text);

// The edition of every form the program has shipped as its default, oldest first.
std::span<const std::string_view> ShippedFormEditions();

struct DefaultForm {
  SettingSource source = SettingSource::User;
  std::string file;
  // Why this file, as --check tells it: "the user's [Script] section ...".
  std::string reason;
  // The edition of the user's Script section when it is a copy of a shipped or
  // administrator's form left unchanged; empty when it is none.
  std::string unchangedCopy;
};

// Decides; reads the settings files and writes nothing. Portable: the settings file.
DefaultForm ChooseDefaultForm(const ProgramFolders& folders, const std::string& programFolder);

// At the start of a run with windows: chooses the default form for the run
// (RunSetup::defaultForm) and, where the user's file is an unchanged copy with no
// record of its edition, notes that edition in the user's Settings section
// (setting::kCopiedFormEdition), so that the copy stays known as one after the
// shipped form it came from has changed.
void SettleDefaultForm(RunSetup& run);

// The run's default form: the one chosen at start, else the settings file.
std::string DefaultFormFile(const RunSetup& run);

}  // namespace qv
