// The Preferences dialog model: the auto-fill table and the default font size.
#include "shell/Prefs.h"

#include <algorithm>
#include <vector>

#include "model/RunSetup.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "shell/MailPrefs.h"
#include "shell/MainRoutines.h"
#include "store/Script.h"
#include "store/Settings.h"
#include "store/SettingsLayers.h"
#include "platform/Translate.h"

namespace qv {
namespace {

// An entry as the dialog builds it: the two boxes trimmed, joined by ", ".
std::string EntryFromBoxes(Window& w) {
  return TrimBlanks(w[PrefsControl::FieldNameBox].text) + ", " +
         TrimBlanks(w[PrefsControl::FieldValueBox].text);
}

void EmptyBoxes(Window& w) {
  w[PrefsControl::FieldNameBox].text.clear();
  w[PrefsControl::FieldValueBox].text.clear();
}

// Removes the selected entry of the table; false when none is selected.
bool RemoveSelected(Control& list) {
  if (list.listIndex < 0 || list.listIndex >= static_cast<int>(list.items.size())) return false;
  list.items.erase(list.items.begin() + list.listIndex);
  // The next entry has moved into the freed index, so keeping it would let a second Remove delete
  // an entry nobody picked.
  list.listIndex = -1;
  return true;
}

}  // namespace

const std::vector<std::string>& AutoFillEntries(RunSetup& run) {
  if (!run.autoFillEntries) {
    // The list is read whole from the file that gives its count: the user's own
    // list never takes an entry of the administrator's.
    const LayeredSettings settings = LayeredSettings::Load(run);
    std::vector<std::string> entries;
    const SettingValue total = settings.Find(setting::kTotalAutoFill);
    const int count = LeadingInt16(total.value);
    for (int i = 1; i <= count; ++i) {
      std::string entry = settings.ReadIn(total.file, setting::kPreferences, AutoFillKey(i));
      if (!entry.empty()) entries.push_back(std::move(entry));
    }
    run.autoFillEntries = std::move(entries);
  }
  return *run.autoFillEntries;
}

void EnsurePrefsLoaded(Screen screen, RunSetup& run) {
  if (screen.windows.prefsLoaded) return;
  screen.windows.prefsLoaded = true;
  Window& w = screen.windows.prefsWindow;
  w.loaded = true;
  CenterForm(screen.services, w);

  // The settings files are read once; each key is taken by the profile read rule.
  const LayeredSettings settings = LayeredSettings::Load(run);

  // The first entry, the desktop's size, unless the settings name one of the sizes.
  Control& size = w[PrefsControl::FontSizeList];
  size.listIndex = 0;
  const std::string fontSize = settings.Find(setting::kFontSize).value;
  auto found = std::find(size.items.begin() + 1, size.items.end(), fontSize);
  if (found != size.items.end()) size.listIndex = static_cast<int>(found - size.items.begin());
  size.text = size.items[size.listIndex];

  w[PrefsControl::AutoFillList].items = AutoFillEntries(run);
  // The Mail page shows the user's own values, and greyed the administrator's where
  // the user's file has none.
  LoadMailPage(screen.windows, ProfileSnapshot::Load(SettingsPath(run)),
               [&settings](std::string_view key) -> std::optional<std::string> {
                 const SettingValue given = settings.DefaultFor(SettingKey{setting::kMail, key, ""});
                 if (given.source != SettingSource::Administrator) return std::nullopt;
                 return given.value;
               });
}

void ShowPreferences(Screen screen, RunSetup& run) {
  WindowModels& windows = screen.windows;
  EnsurePrefsLoaded(screen, run);
  windows.prefsShown = {windows.prefsWindow[PrefsControl::AutoFillList].items,
                        windows.prefsWindow[PrefsControl::FontSizeList].listIndex,
                        MailPageState(windows.prefsWindow)};
  // What the last visit found wrong, or heard from the server, is not shown again.
  RestoreMailPage(windows.prefsWindow, windows.prefsShown.mail);
  ShowPrefsPage(windows, PrefsPage::General);
  PrefsActivate(windows);
  windows.prefsWindow.visible = true;
  if (screen.services.ui) screen.services.ui->ShowWindow(WindowId::Prefs, true);
}

void PrefsActivate(WindowModels& windows) { windows.prefsWindow.SetFocus(PrefsControl::FieldNameBox); }

void PrefsAdd(WindowModels& windows) {
  Window& w = windows.prefsWindow;
  w[PrefsControl::AutoFillList].items.push_back(EntryFromBoxes(w));
  EmptyBoxes(w);
  w.SetFocus(PrefsControl::FieldNameBox);
}

void PrefsRemove(WindowModels& windows) {
  Window& w = windows.prefsWindow;
  if (RemoveSelected(w[PrefsControl::AutoFillList])) EmptyBoxes(w);
  w.SetFocus(PrefsControl::FieldNameBox);
}

void PrefsReplace(WindowModels& windows) {
  Window& w = windows.prefsWindow;
  if (RemoveSelected(w[PrefsControl::AutoFillList])) {
    w[PrefsControl::AutoFillList].items.push_back(EntryFromBoxes(w));
    EmptyBoxes(w);
  }
  w.SetFocus(PrefsControl::FieldNameBox);
}

void PrefsSelect(WindowModels& windows) {
  Window& w = windows.prefsWindow;
  const Control& table = w[PrefsControl::AutoFillList];
  if (table.listIndex < 0 || table.listIndex >= static_cast<int>(table.items.size())) return;
  const std::string& entry = table.items[table.listIndex];
  w[PrefsControl::FieldNameBox].text = ListItem(entry, 1);
  w[PrefsControl::FieldValueBox].text = ListItem(entry, 2);
}

void PrefsCancel(Screen screen) {
  Window& w = screen.windows.prefsWindow;
  Control& table = w[PrefsControl::AutoFillList];
  table.items = screen.windows.prefsShown.entries;
  table.listIndex = -1;
  Control& size = w[PrefsControl::FontSizeList];
  size.listIndex = screen.windows.prefsShown.sizeIndex;
  if (size.listIndex >= 0 && size.listIndex < static_cast<int>(size.items.size()))
    size.text = size.items[size.listIndex];
  EmptyBoxes(w);
  RestoreMailPage(w, screen.windows.prefsShown.mail);
  w.visible = false;
  if (screen.services.ui) screen.services.ui->HideWindow(WindowId::Prefs);
}

void PrefsOk(Screen screen, RunSetup& run) {
  Window& w = screen.windows.prefsWindow;
  // A Mail page that cannot be used is told at its field, and nothing is written.
  if (!CheckedMailPage(screen.windows)) return;
  const Control& size = w[PrefsControl::FontSizeList];
  // The first entry names no size: the key is left empty and the desktop's size is used.
  const std::string chosen = size.listIndex > 0 && size.listIndex < static_cast<int>(size.items.size())
                                 ? size.items[size.listIndex]
                                 : std::string();
  const int points = LeadingInt16(chosen);
  ApplyFontSize(screen.windows, UsableFontSize(points));

  // All preferences go to the settings file in one replace.
  const std::vector<std::string>& entries = w[PrefsControl::AutoFillList].items;
  std::vector<ProfileEdit> edits;
  edits.push_back({std::string(setting::kFontSize.section), std::string(setting::kFontSize.name),
                   chosen.empty() ? std::string() : std::to_string(points)});
  edits.push_back({std::string(setting::kTotalAutoFill.section), std::string(setting::kTotalAutoFill.name),
                   std::to_string(entries.size())});
  for (size_t i = 0; i < entries.size(); ++i)
    edits.push_back({std::string(setting::kPreferences), AutoFillKey(static_cast<int>(i) + 1), entries[i]});
  for (ProfileEdit& mail : ChangedMailKeys(screen.windows, ProfileSnapshot::Load(SettingsPath(run))))
    edits.push_back(std::move(mail));
  // A write that fails is told and the dialog stays, so the entries are not lost
  // without a word.
  if (FileResult saved = ProfileWriteBatch(SettingsPath(run), edits, FileKind::Settings); !saved) {
    ShowMessage(screen, Filled(Translated("Message", "Your preferences could not be saved due to %1."),
                               {saved.error}));
    return;
  }
  run.autoFillEntries = entries;

  w.visible = false;
  if (screen.services.ui) screen.services.ui->HideWindow(WindowId::Prefs);
}

}  // namespace qv
