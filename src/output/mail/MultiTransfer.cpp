/*
 * Drives one transfer in rounds: perform, read the results, look at Cancel, look at the deadline,
 * wait. Results are read first, so a transfer that finishes in the same round as a Cancel still
 * reports its own code.
 */
#include "output/mail/MultiTransfer.h"

#include <algorithm>

#include "platform/CancelToken.h"

namespace qv {

namespace {

// How long a wait on the connection lasts before Cancel is looked at again.
constexpr long kCancelLookMs = 100;

}  // namespace

MultiTransferEnd RunMultiTransfer(const CurlLibrary& lib, CURLM* multi, CURL* curl, const CancelToken& cancel,
                                  std::chrono::steady_clock::time_point deadline) {
  MultiTransferEnd end;
  if (lib.multi_add_handle(multi, curl) != CURLM_OK) {
    end.code = CURLE_FAILED_INIT;
    return end;
  }
  for (;;) {
    int running = 0;
    if (lib.multi_perform(multi, &running) != CURLM_OK) {
      end.code = CURLE_FAILED_INIT;
      break;
    }
    bool done = false;
    int left = 0;
    while (CURLMsg* message = lib.multi_info_read(multi, &left)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == curl) {
        end.code = message->data.result;
        done = true;
      }
    }
    // With nothing running and no result read, the code stays CURLE_GOT_NOTHING, so the end does
    // not pass for a success.
    if (done || running == 0) break;
    if (cancel.Cancelled()) {
      end.stopped = true;
      break;
    }
    const long wait = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count());
    if (wait <= 0) {
      end.code = CURLE_OPERATION_TIMEDOUT;
      break;
    }
    // Cut to the time left: with 30 ms to go it waits at most 30, not 100.
    lib.multi_poll(multi, nullptr, 0, static_cast<int>(std::min(kCancelLookMs, wait)), nullptr);
  }
  lib.multi_remove_handle(multi, curl);
  return end;
}

}  // namespace qv
