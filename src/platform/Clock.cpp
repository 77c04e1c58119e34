/*
 * Converts a time to local time and formats it with strftime.
 */
#include "platform/Clock.h"

#include <ctime>

namespace qv {

std::chrono::system_clock::time_point SystemClock::Now() { return std::chrono::system_clock::now(); }

std::string SystemClock::GeneralDate(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[128];
  size_t n = std::strftime(buffer, sizeof buffer, "%x %X", &local);
  // When the text does not fit the buffer, strftime returns 0 and the result is empty.
  return std::string(buffer, n);
}

}  // namespace qv
