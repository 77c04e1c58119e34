#pragma once
// GPGME, loaded when a form is first encrypted rather than when the program
// starts: a run that never encrypts does not set it up, and a machine without it
// still shows, prints and mails forms that ask for no encryption.
#include <gpgme.h>

#include <string>

namespace qv {

// The GPGME functions the encryption calls.
struct GpgmeLibrary {
  gpgme_error_t (*engine_check_version)(gpgme_protocol_t protocol);
  const char* (*strerror)(gpgme_error_t error);
  gpgme_error_t (*new_context)(gpgme_ctx_t* context);
  void (*release)(gpgme_ctx_t context);
  gpgme_error_t (*ctx_set_engine_info)(gpgme_ctx_t context, gpgme_protocol_t protocol, const char* fileName,
                                       const char* homeDir);
  void (*set_armor)(gpgme_ctx_t context, int yes);
  void (*set_offline)(gpgme_ctx_t context, int yes);
  gpgme_error_t (*set_keylist_mode)(gpgme_ctx_t context, gpgme_keylist_mode_t mode);
  gpgme_error_t (*op_keylist_start)(gpgme_ctx_t context, const char* pattern, int secretOnly);
  gpgme_error_t (*op_keylist_next)(gpgme_ctx_t context, gpgme_key_t* key);
  gpgme_error_t (*op_keylist_end)(gpgme_ctx_t context);
  gpgme_error_t (*get_key)(gpgme_ctx_t context, const char* fingerprint, gpgme_key_t* key, int secret);
  void (*key_unref)(gpgme_key_t key);
  gpgme_error_t (*data_new)(gpgme_data_t* data);
  gpgme_error_t (*data_new_from_mem)(gpgme_data_t* data, const char* buffer, size_t size, int copy);
  void (*data_release)(gpgme_data_t data);
  char* (*data_release_and_get_mem)(gpgme_data_t data, size_t* length);
  void (*free)(void* buffer);
  gpgme_error_t (*op_import)(gpgme_ctx_t context, gpgme_data_t keys);
  gpgme_import_result_t (*op_import_result)(gpgme_ctx_t context);
  gpgme_error_t (*op_encrypt)(gpgme_ctx_t context, gpgme_key_t recipients[], gpgme_encrypt_flags_t flags,
                              gpgme_data_t plain, gpgme_data_t cipher);
  gpgme_encrypt_result_t (*op_encrypt_result)(gpgme_ctx_t context);
};

// The library, loaded and initialised on the first call; nothing, with the reason
// in `error`, when it cannot be loaded or finds no OpenPGP engine (gpg).
const GpgmeLibrary* LoadGpgmeLibrary(std::string& error);

}  // namespace qv
