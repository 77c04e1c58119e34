#include "output/mail/MailModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

#include "model/ProgramFolders.h"

namespace qv {

std::vector<std::string> MailModulePlaces(const std::string& programFolder) {
  const std::string file = mail::kMailModuleFile;
  return {programFolder + "/" + file, programFolder + "/../" QUORVANE_MAIL_MODULE_DIR "/" + file};
}

const mail::MailModule* LoadMailModule(std::string& error) {
  static std::mutex loading;
  static const mail::MailModule* loaded = nullptr;
  std::lock_guard<std::mutex> lock(loading);
  if (loaded) return loaded;
  // Only the program's own folders: never the working folder, which anyone may fill.
  const std::string folder = RunningProgramFolder();
  if (folder.empty()) {
    error = "an error loading the mail module: the program's own folder cannot be told";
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
        error = "an error loading the mail module: " + place + " lacks " + mail::kMailModuleEntry;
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
  error = "an error loading the mail module: " + firstError;
  return nullptr;
}

MailResult MailModuleReady() {
  std::string error;
  if (LoadMailModule(error)) return {};
  return MailResult::Fail(MailError::Failed, error);
}

}  // namespace qv
