#include "platform/Clock.h"

#include <locale.h>

#include <ctime>

namespace qv {

std::chrono::system_clock::time_point SystemClock::Now() { return std::chrono::system_clock::now(); }

std::string SystemClock::GeneralDate(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char buffer[128];
  // The mail and the store carry it, so it is written the same under every locale
  // (the screen shows it in the user's own formats: ShownDate).
  static const locale_t plain = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  size_t n = plain ? ::strftime_l(buffer, sizeof buffer, "%x %X", &local, plain)
                   : std::strftime(buffer, sizeof buffer, "%x %X", &local);
  return std::string(buffer, n);
}

}  // namespace qv
