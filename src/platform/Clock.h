#pragma once
// The current date and time, and the user's general date format (short date,
// a space, long time), behind a port so dates are testable.
#include <chrono>
#include <string>

namespace qv {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::system_clock::time_point Now() = 0;
  // The time in the user's general date format.
  virtual std::string GeneralDate(std::chrono::system_clock::time_point when) = 0;
};

// The system clock, written with the C locale's formats (%x %X: "12/17/26 13:45:00").
class SystemClock : public Clock {
 public:
  std::chrono::system_clock::time_point Now() override;
  std::string GeneralDate(std::chrono::system_clock::time_point when) override;
};

}  // namespace qv
