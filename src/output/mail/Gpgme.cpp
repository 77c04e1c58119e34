/*
 * Opens the GPGME library with dlopen at run time and fills a table of function pointers from it,
 * so the program calls GPGME through that table. LoadGpgmeLibrary is the way in: its first call
 * runs Load, which opens the library, checks its version, resolves each function and last asks for
 * an OpenPGP engine. The outcome, good or bad, is kept for the rest of the run.
 */
#include "output/mail/Gpgme.h"

#include <dlfcn.h>

#include <cstddef>

namespace qv {
namespace {

// The outcome of the one load. `library` may be partly filled while `ok` is false, so it is handed
// out only when `ok` is true; otherwise `error` holds the reason.
struct Loaded {
  GpgmeLibrary library{};
  std::string error;
  bool ok = false;
};

// The pointer's type is deduced from the field passed in and the cast is unchecked, so each
// field's signature must match the library's own function.
template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  if (!function) error = std::string(QUORVANE_GPGME_LIBRARY " lacks ") + name;
  return function != nullptr;
}

Loaded Load() {
  Loaded loaded;
  // Kept loaded for the rest of the run, as a linked library would be.
  void* handle = ::dlopen(QUORVANE_GPGME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror may return null, which a std::string cannot be assigned from.
    const char* why = ::dlerror();
    loaded.error = why ? why : QUORVANE_GPGME_LIBRARY " cannot be loaded";
    return loaded;
  }
  // The version check sets the library up (threads, locale) and is required
  // before any other call; it also proves the structures match this header.
  const char* (*checkVersion)(const char*, size_t) = nullptr;
  if (!Resolve(handle, "gpgme_check_version_internal", checkVersion, loaded.error)) return loaded;
  if (!checkVersion(GPGME_VERSION, offsetof(struct _gpgme_signature, validity))) {
    loaded.error = QUORVANE_GPGME_LIBRARY " is older than version " GPGME_VERSION;
    return loaded;
  }
  GpgmeLibrary& l = loaded.library;
  // The chain stops at the first name not found, so `error` names that one and the later pointers
  // stay null.
  loaded.ok = Resolve(handle, "gpgme_engine_check_version", l.engine_check_version, loaded.error) &&
              Resolve(handle, "gpgme_strerror", l.strerror, loaded.error) &&
              Resolve(handle, "gpgme_new", l.new_context, loaded.error) &&
              Resolve(handle, "gpgme_release", l.release, loaded.error) &&
              Resolve(handle, "gpgme_ctx_set_engine_info", l.ctx_set_engine_info, loaded.error) &&
              Resolve(handle, "gpgme_set_armor", l.set_armor, loaded.error) &&
              Resolve(handle, "gpgme_set_offline", l.set_offline, loaded.error) &&
              Resolve(handle, "gpgme_set_keylist_mode", l.set_keylist_mode, loaded.error) &&
              Resolve(handle, "gpgme_op_keylist_start", l.op_keylist_start, loaded.error) &&
              Resolve(handle, "gpgme_op_keylist_next", l.op_keylist_next, loaded.error) &&
              Resolve(handle, "gpgme_op_keylist_end", l.op_keylist_end, loaded.error) &&
              Resolve(handle, "gpgme_get_key", l.get_key, loaded.error) &&
              Resolve(handle, "gpgme_key_unref", l.key_unref, loaded.error) &&
              Resolve(handle, "gpgme_data_new", l.data_new, loaded.error) &&
              Resolve(handle, "gpgme_data_new_from_mem", l.data_new_from_mem, loaded.error) &&
              Resolve(handle, "gpgme_data_release", l.data_release, loaded.error) &&
              Resolve(handle, "gpgme_data_release_and_get_mem", l.data_release_and_get_mem, loaded.error) &&
              Resolve(handle, "gpgme_free", l.free, loaded.error) &&
              Resolve(handle, "gpgme_op_import", l.op_import, loaded.error) &&
              Resolve(handle, "gpgme_op_import_result", l.op_import_result, loaded.error) &&
              Resolve(handle, "gpgme_op_encrypt", l.op_encrypt, loaded.error) &&
              Resolve(handle, "gpgme_op_encrypt_result", l.op_encrypt_result, loaded.error);
  if (loaded.ok) {
    // Runs only once every pointer is resolved, since it calls through the table, `strerror`
    // included.
    if (gpgme_error_t e = l.engine_check_version(GPGME_PROTOCOL_OpenPGP); e != 0) {
      loaded.ok = false;
      loaded.error = std::string("gpg: ") + l.strerror(e);
    }
  }
  return loaded;
}

}  // namespace

const GpgmeLibrary* LoadGpgmeLibrary(std::string& error) {
  // Initialised once even when threads race here. A failure is not retried: later calls get null
  // and the same reason.
  static const Loaded loaded = Load();
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace qv
