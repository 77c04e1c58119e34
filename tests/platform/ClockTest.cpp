// The general date goes into the mail and the store, so a German user's reads as
// an English user's.
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <string>

namespace qv::test {
namespace {

class UnderLocale : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!std::setlocale(LC_ALL, GetParam())) GTEST_SKIP() << GetParam() << " is not installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(UnderLocale, GeneralDateIsWrittenAlike) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 17;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_isdst = -1;
  SystemClock clock;
  EXPECT_EQ(clock.GeneralDate(std::chrono::system_clock::from_time_t(std::mktime(&local))),
            "12/17/26 13:45:00");
}

INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale, testing::Values("C", "C.UTF-8", "de_DE.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "C" : info.index == 1 ? "CUtf8" : "German");
                         });

}  // namespace
}  // namespace qv::test
