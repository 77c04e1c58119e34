#pragma once
// libcurl, loaded when mail first goes out by SMTP rather than when the program
// starts: a form is shown and filled without it, and it brings some thirty
// shared libraries of its own.
#include <curl/curl.h>

#include <string>

namespace qv {

// The libcurl functions the SMTP transport calls.
struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
  CURLcode (*easy_perform)(CURL* handle);
  void (*easy_cleanup)(CURL* handle);
  const char* (*easy_strerror)(CURLcode code);
  curl_slist* (*slist_append)(curl_slist* list, const char* text);
  void (*slist_free_all)(curl_slist* list);
};

// The library, loaded and initialised on the first call; nothing, with the reason
// in `error`, when it cannot be loaded.
const CurlLibrary* LoadCurlLibrary(std::string& error);

}  // namespace qv
