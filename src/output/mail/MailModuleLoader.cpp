#include "output/mail/MailModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

#include "model/ProgramFolders.h"
#include "platform/Translate.h"

namespace qv {

std::vector<std::string> MailModulePlaces(const std::string& programFolder) {
  const std::string file = mail::kMailModuleFile;
  return {programFolder + "/" + file, programFolder + "/../" QUORVANE_MAIL_MODULE_DIR "/" + file};
}

namespace {

const mail::MailModule* Load(MailReason& error) {
  static std::mutex loading;
  static const mail::MailModule* loaded = nullptr;
  std::lock_guard<std::mutex> lock(loading);
  if (loaded) return loaded;
  // Only the program's own folders: never the working folder, which anyone may fill.
  const std::string folder = RunningProgramFolder();
  if (folder.empty()) {
    error = {
        QV_TEXT("MailFailure", "an error loading the mail module: the program's own folder cannot be told")};
    return nullptr;
  }
  std::string firstError;
  bool firstErrorIsOfAFile = false;
  for (const std::string& place : MailModulePlaces(folder)) {
    // Never closed: the messages it builds are in use until the program ends.
    void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) {
      auto entry = reinterpret_cast<mail::MailModuleEntry>(::dlsym(handle, mail::kMailModuleEntry));
      if (!entry || !(loaded = entry())) {
        error = {QV_TEXT("MailFailure", "an error loading the mail module: %1 lacks %2"),
                 {place, mail::kMailModuleEntry}};
        return nullptr;
      }
      return loaded;
    }
    const char* why = ::dlerror();
    // The loader's words about a file that is there but will not load tell more
    // than those about a place where there is none.
    const bool exists = ::access(place.c_str(), F_OK) == 0;
    if (firstError.empty() || (exists && !firstErrorIsOfAFile)) {
      firstError = why ? why : place + " cannot be loaded";
      firstErrorIsOfAFile = exists;
    }
  }
  error = {QV_TEXT("MailFailure", "an error loading the mail module: %1"), {firstError}};
  return nullptr;
}

}  // namespace

const mail::MailModule* LoadMailModule(std::string& error) {
  MailReason why;
  const mail::MailModule* module = Load(why);
  if (!module) error = why.English();
  return module;
}

MailResult MailModuleReady() {
  MailReason why;
  if (Load(why)) return {};
  return MailResult::Fail(MailError::Failed, std::move(why));
}

}  // namespace qv
