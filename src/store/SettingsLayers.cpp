/*
 * Looks settings up across an ordered list of files, where the first non-empty value wins and is
 * returned with its source and path. SettingsFiles fixes that order; FindSetting goes to the files
 * on each call, while LayeredSettings answers from snapshots taken once in Load. Fallbacks are
 * applied last, after the search has failed.
 */
#include "store/SettingsLayers.h"

#include "model/RunSetup.h"
#include "platform/FileOps.h"
#include "store/Settings.h"

namespace qv {

namespace {

template <class Layers>
SettingValue FindIn(const Layers& layers, std::string_view section, std::string_view name, bool withUser) {
  for (const auto& layer : layers) {
    // Skipping the user's layer is what lets DefaultFor show the value underneath it.
    if (!withUser && layer.file.source == SettingSource::User) continue;
    if (std::string value = ProfileReadValue(layer.snapshot.Lookup(section, name)); !value.empty())
      return {std::move(value), layer.file.source, layer.file.path};
  }
  return {};
}

SettingValue OrFallback(SettingValue found, const SettingKey& key) {
  // A default-made SettingValue has the source Fallback, which is how a failed search is
  // recognised; its file stays empty.
  if (found.source == SettingSource::Fallback) found.value = key.fallback;
  return found;
}

}  // namespace

std::string_view SettingSourceName(SettingSource source) {
  switch (source) {
    case SettingSource::User:
      return "user";
    case SettingSource::Administrator:
      return "administrator";
    case SettingSource::Shipped:
      return "shipped";
    case SettingSource::Fallback:
      break;
  }
  return "default";
}

std::vector<SettingsFile> SettingsFiles(const ProgramFolders& folders, const std::string& programFolder) {
  // Position is priority, so the user's file must stay first.
  std::vector<SettingsFile> files{
      {SettingSource::User, FolderFileFor(folders, programFolder, kSettingsFile)}};
  if (folders.portable) return files;
  for (const std::string& folder : folders.administrator)
    files.push_back({SettingSource::Administrator, FolderFile(folder, kSettingsFile)});
  // Without a shipped folder there is no shipped file: never one in the working folder.
  if (!folders.shared.empty())
    files.push_back({SettingSource::Shipped, FolderFile(folders.shared, kSettingsFile)});
  return files;
}

std::vector<SettingsFile> SettingsFiles(const RunSetup& run) {
  return SettingsFiles(run.folders, run.programFolder);
}

SettingValue FindSetting(const RunSetup& run, std::string_view section, std::string_view name) {
  // Stops at the first file with a value, so later ones are not read.
  for (SettingsFile& file : SettingsFiles(run))
    if (std::string value = ProfileRead(file.path, section, name); !value.empty())
      return {std::move(value), file.source, std::move(file.path)};
  return {};
}

SettingValue FindSetting(const RunSetup& run, const SettingKey& key) {
  return OrFallback(FindSetting(run, key.section, key.name), key);
}

LayeredSettings LayeredSettings::Load(const std::vector<SettingsFile>& files) {
  LayeredSettings settings;
  // Layers keep the order given; later changes to the files are not seen until another Load.
  for (const SettingsFile& file : files) settings.layers_.push_back({file, ProfileSnapshot::Load(file.path)});
  return settings;
}

LayeredSettings LayeredSettings::Load(const RunSetup& run) { return Load(SettingsFiles(run)); }

SettingValue LayeredSettings::Find(std::string_view section, std::string_view name) const {
  return FindIn(layers_, section, name, true);
}

SettingValue LayeredSettings::Find(const SettingKey& key) const {
  return OrFallback(FindIn(layers_, key.section, key.name, true), key);
}

SettingValue LayeredSettings::DefaultFor(const SettingKey& key) const {
  // With Timeout 30 in the user's file and 60 in an administrator's, Find gives 30 and this gives
  // 60; with neither, and none shipped, both give "120".
  return OrFallback(FindIn(layers_, key.section, key.name, false), key);
}

std::string LayeredSettings::ReadIn(const std::string& file, std::string_view section,
                                    std::string_view name) const {
  // The matching layer's answer is final even when empty, and a path that is no layer's gives
  // empty.
  for (const Layer& layer : layers_)
    if (layer.file.path == file) return ProfileReadValue(layer.snapshot.Lookup(section, name));
  return {};
}

}  // namespace qv
