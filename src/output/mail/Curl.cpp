/*
 * Binds libcurl at run time rather than at link time, so that its absence becomes an error text
 * the caller can report. LoadCurlLibrary runs Load once; Load opens the library, has Resolve fill
 * the function table entry by entry, then initialises libcurl. A caller gets the complete table or
 * null.
 */
#include "output/mail/Curl.h"

#include <dlfcn.h>

namespace qv {
namespace {

// While ok is false the table may be only partly filled, so its pointers must not be called.
struct Loaded {
  CurlLibrary library{};
  std::string error;
  bool ok = false;
};

// The cast takes its type from the table field, so that field's declared signature must match
// libcurl's own.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  if (!function) error = std::string("it lacks ") + name;
  return function != nullptr;
}

Loaded Load() {
  Loaded loaded;
  // Kept loaded for the rest of the run, as a linked library would be.
  void* handle = ::dlopen(QUORVANE_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Reading dlerror clears it, so it is called once and its result kept.
    const char* why = ::dlerror();
    loaded.error = why ? why : QUORVANE_CURL_LIBRARY " cannot be loaded";
    return loaded;
  }
  CurlLibrary& l = loaded.library;
  // The chain stops at the first missing symbol, so error names that one.
  loaded.ok = Resolve(handle, "curl_global_init", l.global_init, loaded.error) &&
              Resolve(handle, "curl_easy_init", l.easy_init, loaded.error) &&
              Resolve(handle, "curl_easy_setopt", l.easy_setopt, loaded.error) &&
              Resolve(handle, "curl_easy_perform", l.easy_perform, loaded.error) &&
              Resolve(handle, "curl_easy_cleanup", l.easy_cleanup, loaded.error) &&
              Resolve(handle, "curl_easy_strerror", l.easy_strerror, loaded.error) &&
              Resolve(handle, "curl_slist_append", l.slist_append, loaded.error) &&
              Resolve(handle, "curl_slist_free_all", l.slist_free_all, loaded.error) &&
              Resolve(handle, "curl_multi_init", l.multi_init, loaded.error) &&
              Resolve(handle, "curl_multi_add_handle", l.multi_add_handle, loaded.error) &&
              Resolve(handle, "curl_multi_remove_handle", l.multi_remove_handle, loaded.error) &&
              Resolve(handle, "curl_multi_perform", l.multi_perform, loaded.error) &&
              Resolve(handle, "curl_multi_poll", l.multi_poll, loaded.error) &&
              Resolve(handle, "curl_multi_info_read", l.multi_info_read, loaded.error) &&
              Resolve(handle, "curl_multi_cleanup", l.multi_cleanup, loaded.error);
  if (loaded.ok && l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.ok = false;
    loaded.error = "it could not be initialised";
  }
  return loaded;
}

}  // namespace

const CurlLibrary* LoadCurlLibrary(std::string& error) {
  // A failure is remembered too: later calls repeat its text without trying again.
  static const Loaded loaded = Load();
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace qv
