#pragma once
// One libcurl transfer run to its end on a multi handle, so that Cancel and the
// deadline are looked at between its waits: the SMTP transport and the connection
// test both run theirs this way.
#include <chrono>

#include "output/mail/Curl.h"

namespace qv {

class CancelToken;

// How the transfer ended: libcurl's code, or CURLE_OPERATION_TIMEDOUT when the
// deadline passed first; `stopped` when Cancel ended it before libcurl did.
struct MultiTransferEnd {
  CURLcode code = CURLE_GOT_NOTHING;
  bool stopped = false;
};

// Adds `curl` to `multi`, drives it until it is done, Cancel is pressed or the
// deadline passes, and takes it off again: taken off mid-transfer, its connection
// is closed without a word to the server.
MultiTransferEnd RunMultiTransfer(const CurlLibrary& lib, CURLM* multi, CURL* curl, const CancelToken& cancel,
                                  std::chrono::steady_clock::time_point deadline);

}  // namespace qv
