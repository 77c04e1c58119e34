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
  // A transfer runs on a multi handle so that its wait can be cut short: the wait
  // inside curl_easy_perform lasts up to a second between looks at Cancel.
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* handle);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* handle);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
  CURLMcode (*multi_cleanup)(CURLM* multi);
};

// The library, loaded and initialised on the first call; nothing, with the reason
// in `error`, when it cannot be loaded.
const CurlLibrary* LoadCurlLibrary(std::string& error);

}  // namespace qv
